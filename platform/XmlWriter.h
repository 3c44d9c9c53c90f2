// SPDX-License-Identifier: MIT
// The streaming XML writer: UTF-8 with a byte-order mark, buffered and passed to the stream
// in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/XmlComObject.h"
#include "platform/XmlLite.h"

class CXmlWriter final : public CXmlComObject<IXmlWriter> {
public:
    CXmlWriter() = default;
    // IUnknown and IID_IXmlWriter; E_NOINTERFACE otherwise.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT SetOutput(IUnknown* output) override;
    HRESULT SetProperty(std::uint32_t property, std::intptr_t value) override;
    HRESULT WriteStartDocument(XmlStandalone standalone) override;
    HRESULT WriteStartElement(const char16_t* prefix, const char16_t* localName,
                              const char16_t* namespaceUri) override;
    HRESULT WriteAttributeString(const char16_t* prefix, const char16_t* localName,
                                 const char16_t* namespaceUri, const char16_t* value) override;
    HRESULT WriteString(const char16_t* text) override;
    HRESULT WriteCData(const char16_t* text) override;
    HRESULT WriteRaw(const char16_t* markup) override;
    HRESULT WriteFullEndElement() override;
    HRESULT WriteEndDocument() override;
    HRESULT Flush() override;

private:
    // An element whose end tag is still to come.
    struct OpenElement {
        std::size_t nameOffset;
        std::size_t nameLength;
        bool hasElements;
        bool hasText;
    };
    enum class Escape { Text, Attribute };

    ~CXmlWriter() override;

    HRESULT CheckOutput() const;
    HRESULT Finish(HRESULT result);
    void Begin();
    void CloseStartTag();
    void NewLine(std::size_t depth);
    void EndElement();
    void AppendAscii(const char* text, std::size_t count);
    void AppendName(const char16_t* prefix, const char16_t* localName);
    void AppendEscaped(const char16_t* text, Escape escape);
    void AppendRaw(const char16_t* text, const char16_t* end);
    char* Reserve(std::size_t bytes);

    IUnknown* m_output = nullptr;
    ISequentialStream* m_stream = nullptr;
    // The first failure of the stream; every later call returns it.
    HRESULT m_failure = S_OK;
    bool m_indent = false;
    bool m_begun = false;
    bool m_declared = false;
    bool m_rootClosed = false;
    bool m_startTagOpen = false;
    std::vector<OpenElement> m_elements;
    std::string m_names;

    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
