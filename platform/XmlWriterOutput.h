// The output of the XML writer: a byte stream written as UTF-8.
#pragma once

#include "platform/ComBase.h"
#include "platform/XmlComObject.h"

// Asks an IUnknown whether it is a CXmlWriterOutput (QueryInterface hands out the object).
inline constexpr IID IID_CXmlWriterOutput{0x7279fc8bu};

class CXmlWriterOutput final : public CXmlComObject<IUnknown> {
public:
    // Holds a reference to stream for the output's life.
    explicit CXmlWriterOutput(ISequentialStream* stream);
    // IUnknown, IID_CXmlWriterOutput; E_NOINTERFACE otherwise.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    // The stream the writer writes to; owned by the output.
    ISequentialStream* Stream() const { return m_stream; }

private:
    ~CXmlWriterOutput() override;

    ISequentialStream* m_stream;
};
