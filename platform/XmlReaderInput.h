// The input of the XML reader: a byte stream read as UTF-8.
#pragma once

#include "platform/ComBase.h"
#include "platform/XmlComObject.h"

// Asks an IUnknown whether it is a CXmlReaderInput (QueryInterface hands out the object).
inline constexpr IID IID_CXmlReaderInput{0x7279fc8au};

class CXmlReaderInput final : public CXmlComObject<IUnknown> {
public:
    // Holds a reference to stream for the input's life.
    explicit CXmlReaderInput(ISequentialStream* stream);
    // IUnknown, IID_CXmlReaderInput; E_NOINTERFACE otherwise.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    // The stream read by the reader; owned by the input.
    ISequentialStream* Stream() const { return m_stream; }

private:
    ~CXmlReaderInput() override;

    ISequentialStream* m_stream;
};
