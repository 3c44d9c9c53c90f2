#include "platform/XmlWriterOutput.h"

#include "platform/XmlLite.h"
#include "platform/XmlUtf.h"

CXmlWriterOutput::CXmlWriterOutput(ISequentialStream* stream) : m_stream(stream) {
    m_stream->AddRef();
}

CXmlWriterOutput::~CXmlWriterOutput() { m_stream->Release(); }

HRESULT CXmlWriterOutput::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!(iid == IID_IUnknown || iid == IID_CXmlWriterOutput)) return E_NOINTERFACE;
    AddRef();
    *out = this;
    return S_OK;
}

HRESULT CreateXmlWriterOutputWithEncodingName(IUnknown* stream, void* malloc,
                                              const char16_t* encodingName, IUnknown** output) {
    if (output == nullptr) return E_POINTER;
    if (stream == nullptr || malloc != nullptr || encodingName == nullptr ||
        !IsUtf8EncodingName(encodingName)) {
        return E_INVALIDARG;
    }
    ISequentialStream* sequential = nullptr;
    const HRESULT hr =
        stream->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(&sequential));
    if (FAILED(hr)) return hr;
    *output = new CXmlWriterOutput(sequential);
    sequential->Release();
    return S_OK;
}
