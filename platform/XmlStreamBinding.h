// SPDX-License-Identifier: MIT
// The input of the XML reader and the output of the XML writer: a byte stream bound to the
// UTF-8 encoding, made by CreateXmlReaderInputWithEncodingName and
// CreateXmlWriterOutputWithEncodingName.
#pragma once

#include "platform/ComBase.h"
#include "platform/XmlComObject.h"

// The kinds of binding; QueryInterface with its kind hands out the binding itself.
inline constexpr IID IID_CXmlReaderInput{0x7279fc8au};
inline constexpr IID IID_CXmlWriterOutput{0x7279fc8bu};

class CXmlStreamBinding final : public CXmlComObject<IUnknown> {
public:
    // Holds a reference to stream for the binding's life.
    CXmlStreamBinding(ISequentialStream* stream, IID kind);
    // IUnknown and the binding's kind; E_NOINTERFACE otherwise.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    // The bound stream; owned by the binding.
    ISequentialStream* Stream() const { return m_stream; }

private:
    ~CXmlStreamBinding() override;

    ISequentialStream* m_stream;
    IID m_kind;
};

// Attaches what SetInput or SetOutput was given: a binding of the kind, or a plain stream used
// as UTF-8. holder receives the reference to keep while attached, stream the stream to use;
// a failure leaves both untouched.
HRESULT AttachXmlStream(IUnknown* given, IID kind, IUnknown*& holder, ISequentialStream*& stream);
