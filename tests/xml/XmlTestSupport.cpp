// SPDX-License-Identifier: MIT
#include "tests/xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

CComPtr<IXmlReader> OpenReader(MemoryStream& stream) {
    CComPtr<IXmlReader> reader;
    EXPECT_EQ(S_OK, CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr));
    CComPtr<IUnknown> input;
    EXPECT_EQ(S_OK, CreateXmlReaderInputWithEncodingName(&stream, nullptr, u"utf-8", false,
                                                         u"c:\\temp", &input));
    EXPECT_EQ(S_OK, reader->SetInput(input.Get()));
    return reader;
}

ReadOutcome ReadAll(const std::string& xml, std::uint32_t piece) {
    MemoryStream stream(xml, piece);
    CComPtr<IXmlReader> reader = OpenReader(stream);
    ReadOutcome outcome;
    XmlNodeType type;
    while ((outcome.end = reader->Read(&type)) == S_OK) {
        NodeRow row{type, {}, {}, {}, reader->IsEmptyElement()};
        const char16_t* text = nullptr;
        std::uint32_t length = 0;
        EXPECT_EQ(S_OK, reader->GetPrefix(&text, &length));
        row.prefix.assign(text, length);
        EXPECT_EQ(S_OK, reader->GetLocalName(&text, &length));
        row.name.assign(text, length);
        EXPECT_EQ(S_OK, reader->GetValue(&text, &length));
        row.value.assign(text, length);
        EXPECT_EQ(text[length], u'\0');
        outcome.nodes.push_back(row);
    }
    reader->GetLineNumber(&outcome.line);
    reader->GetLinePosition(&outcome.column);
    return outcome;
}

CComPtr<IXmlWriter> OpenWriter(MemoryStream& stream, bool indent) {
    CComPtr<IXmlWriter> writer;
    EXPECT_EQ(S_OK, CreateXmlWriter(IID_IXmlWriter, reinterpret_cast<void**>(&writer), nullptr));
    CComPtr<IUnknown> output;
    EXPECT_EQ(S_OK, CreateXmlWriterOutputWithEncodingName(&stream, nullptr, u"utf-8", &output));
    EXPECT_EQ(S_OK, writer->SetOutput(output.Get()));
    EXPECT_EQ(S_OK, writer->SetProperty(XmlWriterProperty_Indent, indent ? 1 : 0));
    return writer;
}

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void PrintTo(const NodeRow& row, std::ostream* out) {
    *out << "{" << row.type << ", \"" << ToUtf8(row.prefix) << "\", \"" << ToUtf8(row.name)
         << "\", \"" << ToUtf8(row.value) << "\"" << (row.empty ? ", empty" : "") << "}";
}
