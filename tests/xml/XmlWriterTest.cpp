// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/XmlLite.h"
#include "tests/xml/MemoryStream.h"
#include "tests/xml/XmlTestSupport.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// Writes one comment document the way the comment library does.
void WriteComment(IXmlWriter& writer, const char16_t* message, bool cdata) {
    ASSERT_EQ(S_OK, writer.WriteStartDocument(XmlStandalone_Omit));
    ASSERT_EQ(S_OK, writer.WriteStartElement(nullptr, u"information", nullptr));
    ASSERT_EQ(S_OK, writer.WriteStartElement(nullptr, u"data", nullptr));
    ASSERT_EQ(S_OK, writer.WriteStartElement(nullptr, u"playTime", nullptr));
    ASSERT_EQ(S_OK, writer.WriteString(u"1.5"));
    ASSERT_EQ(S_OK, writer.WriteFullEndElement());
    ASSERT_EQ(S_OK, writer.WriteStartElement(nullptr, u"message", nullptr));
    ASSERT_EQ(S_OK, writer.WriteAttributeString(nullptr, u"fontsize", nullptr, u"25"));
    ASSERT_EQ(S_OK, writer.WriteAttributeString(nullptr, u"color", nullptr, u"16777215"));
    ASSERT_EQ(S_OK, writer.WriteAttributeString(nullptr, u"mode", nullptr, u""));
    ASSERT_EQ(S_OK, cdata ? writer.WriteCData(message) : writer.WriteString(message));
    ASSERT_EQ(S_OK, writer.WriteFullEndElement());
    ASSERT_EQ(S_OK, writer.WriteStartElement(nullptr, u"times", nullptr));
    ASSERT_EQ(S_OK, writer.WriteFullEndElement());
    ASSERT_EQ(S_OK, writer.WriteFullEndElement());
    ASSERT_EQ(S_OK, writer.WriteEndDocument());
    ASSERT_EQ(S_OK, writer.Flush());
}

TEST(XmlWriter, IndentedDocumentByteForByte) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, true);
    WriteComment(*writer.Get(), u"弾幕 a<b", true);
    EXPECT_EQ(kBom + kDeclaration +
                  "\n<information>"
                  "\n  <data>"
                  "\n    <playTime>1.5</playTime>"
                  "\n    <message fontsize=\"25\" color=\"16777215\" mode=\"\">"
                  "<![CDATA[弾幕 a<b]]></message>"
                  "\n    <times></times>"
                  "\n  </data>"
                  "\n</information>",
              stream.Written());
}

TEST(XmlWriter, UnindentedDocumentByteForByte) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
    WriteComment(*writer.Get(), u"a<b", false);
    EXPECT_EQ(kBom + kDeclaration +
                  "<information><data><playTime>1.5</playTime>"
                  "<message fontsize=\"25\" color=\"16777215\" mode=\"\">a&lt;b</message>"
                  "<times></times></data></information>",
              stream.Written());
}

TEST(XmlWriter, EndDocumentClosesAnEmptyRootAsAnEmptyElement) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, true);
    ASSERT_EQ(S_OK, writer->WriteStartDocument(XmlStandalone_Omit));
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"information", nullptr));
    ASSERT_EQ(S_OK, writer->WriteEndDocument());
    ASSERT_EQ(S_OK, writer->Flush());
    EXPECT_EQ(kBom + kDeclaration + "\n<information />", stream.Written());
}

TEST(XmlWriter, EndDocumentClosesEveryOpenElement) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, true);
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"a", nullptr));
    ASSERT_EQ(S_OK, writer->WriteStartElement(u"p", u"b", nullptr));
    ASSERT_EQ(S_OK, writer->WriteString(u"t"));
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"c", nullptr));
    ASSERT_EQ(S_OK, writer->WriteEndDocument());
    ASSERT_EQ(S_OK, writer->Flush());
    // Inside text content no line breaks are added: they would change the text.
    EXPECT_EQ(kBom + "<a>\n  <p:b>t<c /></p:b>\n</a>", stream.Written());
}

TEST(XmlWriter, StandaloneSetting) {
    const std::pair<XmlStandalone, std::string> cases[] = {
        {XmlStandalone_Omit, "?>"},
        {XmlStandalone_Yes, " standalone=\"yes\"?>"},
        {XmlStandalone_No, " standalone=\"no\"?>"}};
    for (const auto& [standalone, ending] : cases) {
        MemoryStream stream;
        CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
        ASSERT_EQ(S_OK, writer->WriteStartDocument(standalone));
        ASSERT_EQ(S_OK, writer->Flush());
        EXPECT_EQ(kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"" + ending, stream.Written());
    }
}

struct EscapeCase {
    std::u16string text;
    std::string asText;
    std::string asAttribute;
};

TEST(XmlWriter, Escaping) {
    const EscapeCase cases[] = {
        {u"a&b<c>d", "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d"},
        {u"\"'", "\"'", "&quot;'"},
        {u"1\r2\r\n3", "1&#xD;2&#xD;\n3", "1&#xD;2&#xD;&#xA;3"},
        {u"\tx\n", "\tx\n", "&#x9;x&#xA;"},
        {u"é弾\U0001F600", "é弾😀", "é弾😀"},
        {u"", "", ""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        MemoryStream stream;
        CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
        ASSERT_EQ(S_OK, writer->WriteAttributeString(nullptr, u"a", nullptr, c.text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteString(c.text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteFullEndElement());
        ASSERT_EQ(S_OK, writer->Flush());
        EXPECT_EQ(kBom + "<r a=\"" + c.asAttribute + "\">" + c.asText + "</r>", stream.Written());
    }
}

TEST(XmlWriter, CDataHoldingTheEndSequenceIsSplit) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a<&>b", "<![CDATA[a<&>b]]>"},
        {u"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
        {u"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {u"]]", "<![CDATA[]]]]>"},
        {u"", "<![CDATA[]]>"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        MemoryStream stream;
        CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
        ASSERT_EQ(S_OK, writer->WriteCData(text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteFullEndElement());
        ASSERT_EQ(S_OK, writer->Flush());
        EXPECT_EQ(kBom + "<r>" + expected + "</r>", stream.Written());
    }
}

// Texts that XML 1.0 cannot hold are refused and nothing of the call is written.
TEST(XmlWriter, InvalidCharactersAreRefused) {
    const std::u16string invalid[] = {u"\x01",
                                      u"a\x08",
                                      u"\x0B",
                                      u"\x0C",
                                      u"b\x0E",
                                      u"\x1F",
                                      u"\xFFFE",
                                      u"x\xFFFF",
                                      u"\xD800",
                                      u"\xDBFF"
                                      u"a",
                                      u"a\xDC00",
                                      u"\xDC00\xD800"};
    for (const std::u16string& text : invalid) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(text.begin(), text.end())));
        MemoryStream stream;
        CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
        EXPECT_EQ(XML_E_INVALIDCHAR,
                  writer->WriteAttributeString(nullptr, u"a", nullptr, text.c_str()));
        EXPECT_EQ(XML_E_INVALIDCHAR, writer->WriteString(text.c_str()));
        EXPECT_EQ(XML_E_INVALIDCHAR, writer->WriteCData(text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteEndDocument());
        ASSERT_EQ(S_OK, writer->Flush());
        EXPECT_EQ(kBom + "<r />", stream.Written());
    }
}

TEST(XmlWriter, CharactersAtTheEdgesOfTheAllowedRangesAreWritten) {
    const std::u16string text = u"\t\n\x20\xD7FF\xE000\xFFFD\U00010000\U0010FFFF";
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
    EXPECT_EQ(S_OK, writer->WriteString(text.c_str()));
    EXPECT_EQ(S_OK, writer->WriteCData(text.c_str()));
}

TEST(XmlWriter, CallsOutOfOrderAreRefused) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
    EXPECT_EQ(XML_E_INVALIDSTATE, writer->WriteFullEndElement());
    EXPECT_EQ(XML_E_INVALIDSTATE, writer->WriteString(u"outside"));
    EXPECT_EQ(XML_E_INVALIDSTATE, writer->WriteAttributeString(nullptr, u"a", nullptr, u"1"));
    ASSERT_EQ(S_OK, writer->WriteStartDocument(XmlStandalone_Omit));
    EXPECT_EQ(XML_E_INVALIDSTATE, writer->WriteStartDocument(XmlStandalone_Omit));
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
    ASSERT_EQ(S_OK, writer->WriteString(u"t"));
    EXPECT_EQ(XML_E_INVALIDSTATE, writer->WriteAttributeString(nullptr, u"a", nullptr, u"1"));
    ASSERT_EQ(S_OK, writer->WriteFullEndElement());
    EXPECT_EQ(XML_E_INVALIDSTATE, writer->WriteStartElement(nullptr, u"second", nullptr));
    ASSERT_EQ(S_OK, writer->Flush());
    EXPECT_EQ(kBom + kDeclaration + "<r>t</r>", stream.Written());
}

TEST(XmlWriter, NamesMustBeXmlNames) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
    for (const char16_t* name : {static_cast<const char16_t*>(nullptr), u"", u"1a", u"a b", u"a:b",
                                 u"a<", u"-a", u"\xD800"}) {
        EXPECT_EQ(E_INVALIDARG, writer->WriteStartElement(nullptr, name, nullptr));
    }
    EXPECT_EQ(E_INVALIDARG, writer->WriteStartElement(u"1", u"a", nullptr));
    for (const char16_t* name : {u"a", u"_x-1.2", u"弾幕", u"\U00010000a"}) {
        EXPECT_EQ(S_OK, writer->WriteStartElement(nullptr, name, nullptr));
    }
    EXPECT_EQ(E_INVALIDARG, writer->WriteAttributeString(nullptr, u"a=", nullptr, u""));
    EXPECT_EQ(S_OK, writer->WriteAttributeString(u"xmlns", u"p", nullptr, u"urn:x"));
}

TEST(XmlWriter, OutputAcceptsOnlyUtf8) {
    MemoryStream stream;
    for (const char16_t* name : {u"utf-8", u"UTF-8", u"uTf-8"}) {
        CComPtr<IUnknown> output;
        EXPECT_EQ(S_OK, CreateXmlWriterOutputWithEncodingName(&stream, nullptr, name, &output));
    }
    for (const char16_t* name : {u"utf-16", u"", u"utf8", u"latin1"}) {
        CComPtr<IUnknown> output;
        EXPECT_EQ(E_INVALIDARG,
                  CreateXmlWriterOutputWithEncodingName(&stream, nullptr, name, &output));
    }
}

TEST(XmlWriter, WritesInLargeBlocksAndFlushPassesTheRest) {
    MemoryStream stream;
    CComPtr<IXmlWriter> writer = OpenWriter(stream, true);
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"information", nullptr));
    const std::u16string text(100, u'x');
    for (int i = 0; i < 100000; ++i) {
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"message", nullptr));
        ASSERT_EQ(S_OK, writer->WriteString(text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteFullEndElement());
    }
    ASSERT_EQ(S_OK, writer->WriteEndDocument());
    const std::size_t beforeFlush = stream.Written().size();
    ASSERT_EQ(S_OK, writer->Flush());
    const std::size_t total = stream.Written().size();
    EXPECT_LT(beforeFlush, total);
    EXPECT_EQ(kBom.size() + 13 + 100000 * (3 + 9 + 100 + 10) + 15, total);
    EXPECT_LE(stream.WriteCalls(), static_cast<int>(total / (1 << 20)) + 1);
}

TEST(XmlWriter, StreamFailureIsReturnedAndRemembered) {
    const HRESULT full = HResultFromSystemError(28);
    MemoryStream stream;
    stream.FailWritesAfter(0, full);
    CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
    // Nothing reaches the stream before a block is full or Flush is called.
    EXPECT_EQ(S_OK, writer->WriteString(u"small"));
    const std::u16string big(2 << 20, u'x');
    EXPECT_EQ(full, writer->WriteString(big.c_str()));
    EXPECT_EQ(full, writer->WriteString(u"more"));
    EXPECT_EQ(full, writer->WriteEndDocument());
    EXPECT_EQ(full, writer->Flush());
}

TEST(XmlWriter, FlushReportsAFailureOfTheLastBlock) {
    const HRESULT denied = HResultFromSystemError(5);
    MemoryStream stream;
    stream.FailWritesAfter(0, denied);
    CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
    ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"r", nullptr));
    ASSERT_EQ(S_OK, writer->WriteEndDocument());
    EXPECT_EQ(denied, writer->Flush());
    EXPECT_EQ(denied, writer->Flush());
}

TEST(XmlWriter, ReleasesTheStreamWithTheWriter) {
    MemoryStream stream;
    {
        CComPtr<IXmlWriter> writer = OpenWriter(stream, false);
        EXPECT_GT(stream.References(), 1u);
    }
    EXPECT_EQ(1u, stream.References());
}

// What the writer writes, the reader gives back unchanged.
TEST(XmlWriter, TextsReadBackUnchanged) {
    const std::u16string texts[] = {
        u"<",          u"&",         u"\"'",    u"\r",           u"\r\n",
        u"a\tb\nc\rd", u" ",         u"  \t\n", u"弾幕コメント", u"\U0001F600\U00020BB7",
        u"]]>",        u"a]]>b]]>c", u"x]]",    u"&amp; &#x41;"};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(ToUtf8(text));
        MemoryStream stream;
        CComPtr<IXmlWriter> writer = OpenWriter(stream, true);
        ASSERT_EQ(S_OK, writer->WriteStartDocument(XmlStandalone_Omit));
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"information", nullptr));
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"message", nullptr));
        ASSERT_EQ(S_OK, writer->WriteAttributeString(nullptr, u"a", nullptr, text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteString(text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteFullEndElement());
        ASSERT_EQ(S_OK, writer->WriteStartElement(nullptr, u"message", nullptr));
        // A reader turns a carriage return in a section into a line feed, and a section cannot
        // escape it: such a text is refused, not written to come back different.
        const bool carriageReturn = text.find(u'\r') != std::u16string::npos;
        ASSERT_EQ(carriageReturn ? XML_E_INVALIDCHAR : S_OK, writer->WriteCData(text.c_str()));
        ASSERT_EQ(S_OK, writer->WriteEndDocument());
        ASSERT_EQ(S_OK, writer->Flush());

        MemoryStream input(stream.Written());
        CComPtr<IXmlReader> reader = OpenReader(input);
        std::vector<std::u16string> attributes, texts, sections;
        XmlNodeType type;
        HRESULT hr;
        while ((hr = reader->Read(&type)) == S_OK) {
            const char16_t* value = nullptr;
            std::uint32_t length = 0;
            if (type == XmlNodeType_Element && reader->MoveToFirstAttribute() == S_OK) {
                reader->GetValue(&value, &length);
                attributes.emplace_back(value, length);
            }
            // White space between the elements is the writer's indentation.
            const bool inMessage = attributes.size() == 1 && texts.empty();
            if ((type == XmlNodeType_Text || type == XmlNodeType_Whitespace) && inMessage) {
                reader->GetValue(&value, &length);
                texts.emplace_back(value, length);
            }
            if (type == XmlNodeType_CDATA) {
                reader->GetValue(&value, &length);
                sections.emplace_back(value, length);
            }
        }
        EXPECT_EQ(S_FALSE, hr);
        EXPECT_EQ(std::vector<std::u16string>{text}, attributes);
        EXPECT_EQ(std::vector<std::u16string>{text}, texts);
        EXPECT_EQ(
            carriageReturn ? std::vector<std::u16string>{} : std::vector<std::u16string>{text},
            sections);
    }
}

}  // namespace
