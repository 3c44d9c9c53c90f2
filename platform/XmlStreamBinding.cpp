// SPDX-License-Identifier: MIT
#include "platform/XmlStreamBinding.h"

#include "platform/XmlLite.h"
#include "platform/XmlUtf.h"

namespace {

// A new binding of the kind over stream for the named encoding; only UTF-8 is known.
HRESULT CreateBinding(IUnknown* stream, void* malloc, const char16_t* encodingName, IID kind,
                      IUnknown** binding) {
    if (binding == nullptr) return E_POINTER;
    if (stream == nullptr || malloc != nullptr || encodingName == nullptr ||
        !IsUtf8EncodingName(encodingName)) {
        return E_INVALIDARG;
    }
    ISequentialStream* sequential = nullptr;
    const HRESULT hr =
        stream->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(&sequential));
    if (FAILED(hr)) return hr;
    *binding = new CXmlStreamBinding(sequential, kind);
    sequential->Release();
    return S_OK;
}

}  // namespace

CXmlStreamBinding::CXmlStreamBinding(ISequentialStream* stream, IID kind)
    : m_stream(stream), m_kind(kind) {
    m_stream->AddRef();
}

CXmlStreamBinding::~CXmlStreamBinding() { m_stream->Release(); }

HRESULT CXmlStreamBinding::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!(iid == IID_IUnknown || iid == m_kind)) return E_NOINTERFACE;
    AddRef();
    *out = this;
    return S_OK;
}

HRESULT AttachXmlStream(IUnknown* given, IID kind, IUnknown*& holder, ISequentialStream*& stream) {
    CXmlStreamBinding* binding = nullptr;
    if (SUCCEEDED(given->QueryInterface(kind, reinterpret_cast<void**>(&binding)))) {
        holder = binding;
        stream = binding->Stream();
        return S_OK;
    }
    ISequentialStream* plain = nullptr;
    const HRESULT hr =
        given->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(&plain));
    if (FAILED(hr)) return hr;
    holder = plain;
    stream = plain;
    return S_OK;
}

HRESULT CreateXmlReaderInputWithEncodingName(IUnknown* stream, void* malloc,
                                             const char16_t* encodingName, bool /*encodingHint*/,
                                             const char16_t* /*baseUri*/, IUnknown** input) {
    return CreateBinding(stream, malloc, encodingName, IID_CXmlReaderInput, input);
}

HRESULT CreateXmlWriterOutputWithEncodingName(IUnknown* stream, void* malloc,
                                              const char16_t* encodingName, IUnknown** output) {
    return CreateBinding(stream, malloc, encodingName, IID_CXmlWriterOutput, output);
}
