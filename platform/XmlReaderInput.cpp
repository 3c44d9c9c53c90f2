#include "platform/XmlReaderInput.h"

#include "platform/XmlLite.h"
#include "platform/XmlUtf.h"

CXmlReaderInput::CXmlReaderInput(ISequentialStream* stream) : m_stream(stream) {
    m_stream->AddRef();
}

CXmlReaderInput::~CXmlReaderInput() { m_stream->Release(); }

HRESULT CXmlReaderInput::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!(iid == IID_IUnknown || iid == IID_CXmlReaderInput)) return E_NOINTERFACE;
    AddRef();
    *out = this;
    return S_OK;
}

HRESULT CreateXmlReaderInputWithEncodingName(IUnknown* stream, void* malloc,
                                             const char16_t* encodingName, bool /*encodingHint*/,
                                             const char16_t* /*baseUri*/, IUnknown** input) {
    if (input == nullptr) return E_POINTER;
    if (stream == nullptr || malloc != nullptr || !IsUtf8EncodingName(encodingName)) {
        return E_INVALIDARG;
    }
    ISequentialStream* sequential = nullptr;
    const HRESULT hr =
        stream->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(&sequential));
    if (FAILED(hr)) return hr;
    *input = new CXmlReaderInput(sequential);
    sequential->Release();
    return S_OK;
}
