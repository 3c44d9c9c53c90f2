// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/XmlLite.h"
#include "tests/RealData.h"
#include "tests/xml/MemoryStream.h"
#include "tests/xml/XmlTestSupport.h"

namespace {

constexpr XmlNodeType kElement = XmlNodeType_Element;
constexpr XmlNodeType kEnd = XmlNodeType_EndElement;
constexpr XmlNodeType kText = XmlNodeType_Text;
constexpr XmlNodeType kWhite = XmlNodeType_Whitespace;
constexpr XmlNodeType kCData = XmlNodeType_CDATA;
constexpr XmlNodeType kComment = XmlNodeType_Comment;
constexpr XmlNodeType kPi = XmlNodeType_ProcessingInstruction;
constexpr XmlNodeType kDeclaration = XmlNodeType_XmlDeclaration;

struct NodeCase {
    const char* what;
    std::string xml;
    std::vector<NodeRow> nodes;
};

const NodeCase kNodeCases[] = {
    {"element with text",
     "<a>hi</a>",
     {{kElement, u"", u"a", u""}, {kText, u"", u"", u"hi"}, {kEnd, u"", u"a", u""}}},
    {"text pieces and references merge into one node",
     "<a>x &amp; y&#x41;&lt;z&gt;&quot;&apos;</a>",
     {{kElement, u"", u"a", u""}, {kText, u"", u"", u"x & yA<z>\"'"}, {kEnd, u"", u"a", u""}}},
    {"white space only is a white-space node; line ends become line feeds",
     "<a> \t\r\n<b/>\r x </a>",
     {{kElement, u"", u"a", u""},
      {kWhite, u"", u"", u" \t\n"},
      {kElement, u"", u"b", u"", true},
      {kText, u"", u"", u"\n x "},
      {kEnd, u"", u"a", u""}}},
    {"a character reference to a blank is still white space",
     "<a>&#x20;&#9;</a>",
     {{kElement, u"", u"a", u""}, {kWhite, u"", u"", u" \t"}, {kEnd, u"", u"a", u""}}},
    {"CDATA is one node, apart from the text around it",
     "<a>t<![CDATA[<&>\r\nline]]>u<![CDATA[ ]]></a>",
     {{kElement, u"", u"a", u""},
      {kText, u"", u"", u"t"},
      {kCData, u"", u"", u"<&>\nline"},
      {kText, u"", u"", u"u"},
      {kCData, u"", u"", u" "},
      {kEnd, u"", u"a", u""}}},
    {"sections that follow each other directly are one node",
     "<a><![CDATA[x]]]]><![CDATA[>y]]><![CDATA[]]></a>",
     {{kElement, u"", u"a", u""}, {kCData, u"", u"", u"x]]>y"}, {kEnd, u"", u"a", u""}}},
    {"an empty CDATA section",
     "<a><![CDATA[]]></a>",
     {{kElement, u"", u"a", u""}, {kCData, u"", u"", u""}, {kEnd, u"", u"a", u""}}},
    {"empty-element tags have no end node",
     "<a><b/><c></c><d /></a>",
     {{kElement, u"", u"a", u""},
      {kElement, u"", u"b", u"", true},
      {kElement, u"", u"c", u""},
      {kEnd, u"", u"c", u""},
      {kElement, u"", u"d", u"", true},
      {kEnd, u"", u"a", u""}}},
    {"an empty root", "<r/>", {{kElement, u"", u"r", u"", true}}},
    {"declaration, then white space outside the root",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<r/>\n \n",
     {{kDeclaration, u"", u"xml", u""},
      {kWhite, u"", u"", u"\n"},
      {kElement, u"", u"r", u"", true},
      {kWhite, u"", u"", u"\n \n"}}},
    {"processing instructions and comments",
     "<?pi some data?><!--c--><r><?x?><!-- in --></r><!-- after -->",
     {{kPi, u"", u"pi", u"some data"},
      {kComment, u"", u"", u"c"},
      {kElement, u"", u"r", u""},
      {kPi, u"", u"x", u""},
      {kComment, u"", u"", u" in "},
      {kEnd, u"", u"r", u""},
      {kComment, u"", u"", u" after "}}},
    {"prefix and local name split at the first colon",
     "<x:a xmlns:x='u'><x:b:c/><d/></x:a>",
     {{kElement, u"x", u"a", u""},
      {kElement, u"x", u"b:c", u"", true},
      {kElement, u"", u"d", u"", true},
      {kEnd, u"x", u"a", u""}}},
    {"read as UTF-8 whatever the declaration says",
     "<?xml version='1.0' encoding='Shift_JIS'?><r>弾幕</r>",
     {{kDeclaration, u"", u"xml", u""},
      {kElement, u"", u"r", u""},
      {kText, u"", u"", u"弾幕"},
      {kEnd, u"", u"r", u""}}},
    {"read as UTF-8 also when the declaration names UTF-16",
     "<?xml version='1.0' encoding='UTF-16'?><r>é</r>",
     {{kDeclaration, u"", u"xml", u""},
      {kElement, u"", u"r", u""},
      {kText, u"", u"", u"é"},
      {kEnd, u"", u"r", u""}}},
    {"a UTF-8 byte-order mark is skipped",
     "\xEF\xBB\xBF<r>é</r>",
     {{kElement, u"", u"r", u""}, {kText, u"", u"", u"é"}, {kEnd, u"", u"r", u""}}},
    {"characters outside the Basic Multilingual Plane",
     "<r>😀&#x20BB7;</r>",
     {{kElement, u"", u"r", u""},
      {kText, u"", u"", u"\U0001F600\U00020BB7"},
      {kEnd, u"", u"r", u""}}},
};

TEST(XmlReader, NodeSequences) {
    for (const NodeCase& c : kNodeCases) {
        SCOPED_TRACE(c.what);
        const ReadOutcome outcome = ReadAll(c.xml);
        EXPECT_EQ(c.nodes, outcome.nodes);
        EXPECT_EQ(S_FALSE, outcome.end);
    }
}

// Chunk boundaries anywhere, even between the bytes of one character, change nothing.
TEST(XmlReader, NodeSequencesDoNotDependOnHowTheStreamHandsOutBytes) {
    for (const NodeCase& c : kNodeCases) {
        for (std::uint32_t piece : {1u, 2u, 3u, 5u}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            const ReadOutcome outcome = ReadAll(c.xml, piece);
            EXPECT_EQ(c.nodes, outcome.nodes);
            EXPECT_EQ(S_FALSE, outcome.end);
        }
    }
}

// Positions are where expat stops: for a document type declaration, where its name and
// identifiers end.
struct FailureCase {
    const char* what;
    std::string xml;
    std::vector<NodeRow> nodes;  // delivered before the failure
    HRESULT result;
    std::uint32_t line;
    std::uint32_t column;
};

const FailureCase kFailureCases[] = {
    {"mismatched end tag",
     "<a>\n <b></a>",
     {{kElement, u"", u"a", u""}, {kWhite, u"", u"", u"\n "}, {kElement, u"", u"b", u""}},
     XML_E_MALFORMED,
     2,
     7},
    {"truncated inside a text",
     "<a>text",
     {{kElement, u"", u"a", u""}, {kText, u"", u"", u"text"}},
     XML_E_MALFORMED,
     1,
     8},
    {"truncated inside a tag",
     "<a><b>x</b><c att=",
     {{kElement, u"", u"a", u""},
      {kElement, u"", u"b", u""},
      {kText, u"", u"", u"x"},
      {kEnd, u"", u"b", u""}},
     XML_E_MALFORMED,
     1,
     12},
    {"undefined entity",
     "<r>a&undefined;</r>",
     {{kElement, u"", u"r", u""}, {kText, u"", u"", u"a"}},
     XML_E_MALFORMED,
     1,
     5},
    {"second root element", "<r/><s/>", {{kElement, u"", u"r", u"", true}}, XML_E_MALFORMED, 1, 5},
    {"invalid UTF-8",
     "<r>ok\xC3\x28</r>",
     {{kElement, u"", u"r", u""}, {kText, u"", u"", u"ok"}},
     XML_E_MALFORMED,
     1,
     6},
    {"empty document", "", {}, XML_E_MALFORMED, 1, 1},
    {"document type declaration after a comment",
     "<!--c--><!DOCTYPE r [<!ENTITY e 'boom'>]><r>&e;</r>",
     {{kComment, u"", u"", u"c"}},
     XML_E_DTDPROHIBITED,
     1,
     21},
    {"external document type declaration after the declaration",
     "<?xml version='1.0'?>\n<!DOCTYPE r SYSTEM 'http://example.invalid/r.dtd'>\n<r/>",
     {{kDeclaration, u"", u"xml", u""}, {kWhite, u"", u"", u"\n"}},
     XML_E_DTDPROHIBITED,
     2,
     50},
    {"UTF-16 little-endian byte-order mark",
     std::string("\xFF\xFE<\0r\0/\0>\0", 10),
     {},
     XML_E_ENCODING,
     1,
     1},
    {"UTF-16 big-endian byte-order mark",
     std::string("\xFE\xFF\0<\0r\0/\0>", 10),
     {},
     XML_E_ENCODING,
     1,
     1},
};

TEST(XmlReader, FailuresComeAfterEveryNodeBeforeThem) {
    for (const FailureCase& c : kFailureCases) {
        for (std::uint32_t piece : {1u, 1u << 30}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            const ReadOutcome outcome = ReadAll(c.xml, piece);
            EXPECT_EQ(c.nodes, outcome.nodes);
            EXPECT_EQ(c.result, outcome.end);
            EXPECT_EQ(c.line, outcome.line);
            EXPECT_EQ(c.column, outcome.column);
        }
    }
}

TEST(XmlReader, EveryReadAfterAFailureFails) {
    MemoryStream stream("<r><!DOCTYPE x></r>");
    CComPtr<IXmlReader> reader = OpenReader(stream);
    XmlNodeType type;
    EXPECT_EQ(S_OK, reader->Read(&type));
    EXPECT_EQ(XML_E_MALFORMED, reader->Read(&type));
    EXPECT_EQ(XML_E_MALFORMED, reader->Read(&type));
    EXPECT_EQ(XmlNodeType_None, type);
}

TEST(XmlReader, EndOfDocumentStaysTheEnd) {
    MemoryStream stream("<r/>");
    CComPtr<IXmlReader> reader = OpenReader(stream);
    XmlNodeType type;
    EXPECT_EQ(S_OK, reader->Read(&type));
    EXPECT_EQ(S_FALSE, reader->Read(&type));
    EXPECT_EQ(S_FALSE, reader->Read(&type));
}

TEST(XmlReader, ReadFailureOfTheStreamIsReturnedAfterTheNodesReadBeforeIt) {
    const HRESULT denied = HResultFromSystemError(5);
    MemoryStream stream("<r><a/><b>text and more</b></r>", 8);
    stream.FailReadsAfter(8, denied);
    CComPtr<IXmlReader> reader = OpenReader(stream);
    XmlNodeType type;
    ASSERT_EQ(S_OK, reader->Read(&type));
    ASSERT_EQ(S_OK, reader->Read(&type));
    EXPECT_TRUE(reader->IsEmptyElement());
    EXPECT_EQ(denied, reader->Read(&type));
    EXPECT_EQ(denied, reader->Read(&type));
}

TEST(XmlReader, LineAndColumnOfEachNode) {
    MemoryStream stream("<a>\n  <b x='1'>t</b>\r\n<!--c--></a>");
    CComPtr<IXmlReader> reader = OpenReader(stream);
    const std::pair<std::uint32_t, std::uint32_t> expected[] = {{1, 1},  {1, 4},  {2, 3}, {2, 12},
                                                                {2, 13}, {2, 17}, {3, 1}, {3, 9}};
    XmlNodeType type;
    for (const auto& [line, column] : expected) {
        ASSERT_EQ(S_OK, reader->Read(&type));
        std::uint32_t actualLine = 0, actualColumn = 0;
        EXPECT_EQ(S_OK, reader->GetLineNumber(&actualLine));
        EXPECT_EQ(S_OK, reader->GetLinePosition(&actualColumn));
        EXPECT_EQ(line, actualLine) << "node of type " << type;
        EXPECT_EQ(column, actualColumn) << "node of type " << type;
    }
    EXPECT_EQ(S_FALSE, reader->Read(&type));
}

using Position = std::pair<std::uint32_t, std::uint32_t>;

// Line and column of every node of xml, handed out by the stream in pieces of piece bytes.
std::vector<Position> Positions(const std::string& xml, std::uint32_t piece) {
    MemoryStream stream(xml, piece);
    CComPtr<IXmlReader> reader = OpenReader(stream);
    std::vector<Position> positions;
    XmlNodeType type;
    while (reader->Read(&type) == S_OK) {
        Position position;
        EXPECT_EQ(S_OK, reader->GetLineNumber(&position.first));
        EXPECT_EQ(S_OK, reader->GetLinePosition(&position.second));
        positions.push_back(position);
    }
    return positions;
}

struct PositionCase {
    const char* what;
    std::string xml;
    std::vector<Position> positions;
};

const PositionCase kPositionCases[] = {
    {"columns count characters, not bytes",
     "<a>\u00e9\u4e2d\U0001F600<b/>x</a>",
     {{1, 1}, {1, 4}, {1, 7}, {1, 11}, {1, 12}}},
    {"CR, LF and CR LF each end one line",
     "<a>\r<b/>\n<c/>\r\n<d/>\n\r<e/></a>",
     {{1, 1}, {1, 4}, {2, 1}, {2, 5}, {3, 1}, {3, 5}, {4, 1}, {4, 5}, {6, 1}, {6, 5}}},
    {"the byte order mark takes a column; blanks around the root",
     "\xEF\xBB\xBF<?xml version='1.0'?>\r\n<a/>\n<!--c-->",
     {{1, 2}, {1, 23}, {2, 1}, {2, 5}, {3, 1}}},
};

TEST(XmlReader, PositionsDoNotDependOnHowTheInputComesInPieces) {
    for (const PositionCase& c : kPositionCases) {
        for (std::uint32_t piece : {1u, 3u, 1u << 30}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(c.positions, Positions(c.xml, piece));
        }
    }
}

TEST(XmlReader, PositionsStayRightOverManyReadsAndPauses) {
    // Many more nodes than the reader parses ahead, over several reads of the input, and a
    // line longer than one read.
    const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    std::string xml = "<r>";
    std::vector<Position> expected = {{1, 1}};
    const std::uint32_t lines = 20000;
    for (std::uint32_t line = 1; line <= lines; ++line) {
        const std::uint32_t start = line == 1 ? 4 : 1;
        xml += "<e>\u4e2dx</e>";
        xml += lineEnds[line % 3];
        expected.insert(expected.end(),
                        {{line, start}, {line, start + 3}, {line, start + 5}, {line, start + 9}});
    }
    xml += std::string(100000, 'y') + "<z/></r>";
    expected.insert(expected.end(), {{lines + 1, 100001}, {lines + 1, 100005}});
    for (std::uint32_t piece : {1000u, 1u << 30}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        EXPECT_EQ(expected, Positions(xml, piece));
    }
}

TEST(XmlReader, ALineEndCutAfterTheRootCountsAsTheParserCountsIt) {
    // After the root element, a CR at the end of one piece and the LF that starts the next
    // count as two line ends.
    const std::string xml = "<r/>\r\n<!--c-->";
    EXPECT_EQ((std::vector<Position>{{1, 1}, {1, 5}, {3, 1}}), Positions(xml, 1));
    EXPECT_EQ((std::vector<Position>{{1, 1}, {1, 5}, {2, 1}}), Positions(xml, 1u << 30));
}

struct AttributeRow {
    std::u16string prefix;
    std::u16string name;
    std::u16string value;
    friend bool operator==(const AttributeRow&, const AttributeRow&) = default;
};

std::vector<AttributeRow> Attributes(IXmlReader& reader) {
    std::vector<AttributeRow> rows;
    for (HRESULT hr = reader.MoveToFirstAttribute(); hr == S_OK;
         hr = reader.MoveToNextAttribute()) {
        AttributeRow row;
        const char16_t* text = nullptr;
        std::uint32_t length = 0;
        EXPECT_EQ(S_OK, reader.GetPrefix(&text, &length));
        row.prefix.assign(text, length);
        EXPECT_EQ(S_OK, reader.GetLocalName(&text, nullptr));
        row.name = text;
        EXPECT_EQ(S_OK, reader.GetValue(&text, &length));
        row.value.assign(text, length);
        rows.push_back(row);
    }
    return rows;
}

TEST(XmlReader, AttributesInDocumentOrderWithXmlnsVisible) {
    MemoryStream stream("<e a='1' p:b=\"2\" xmlns='u' xmlns:p='v' c='x&lt;&#9;y\tz&#xA;' d=''/>");
    CComPtr<IXmlReader> reader = OpenReader(stream);
    XmlNodeType type;
    ASSERT_EQ(S_OK, reader->Read(&type));
    const std::vector<AttributeRow> expected = {{u"", u"a", u"1"},         {u"p", u"b", u"2"},
                                                {u"", u"xmlns", u"u"},     {u"xmlns", u"p", u"v"},
                                                {u"", u"c", u"x<\ty z\n"}, {u"", u"d", u""}};
    EXPECT_EQ(expected, Attributes(*reader.Get()));
    EXPECT_EQ(S_FALSE, reader->MoveToNextAttribute());
    EXPECT_TRUE(reader->IsEmptyElement());
    EXPECT_EQ(S_OK, reader->MoveToElement());
    EXPECT_EQ(S_FALSE, reader->MoveToElement());
    const char16_t* name = nullptr;
    EXPECT_EQ(S_OK, reader->GetLocalName(&name, nullptr));
    EXPECT_EQ(std::u16string(u"e"), name);
    // From the element, the next attribute is the first one.
    EXPECT_EQ(S_OK, reader->MoveToNextAttribute());
    EXPECT_EQ(S_OK, reader->GetLocalName(&name, nullptr));
    EXPECT_EQ(std::u16string(u"a"), name);
}

TEST(XmlReader, NodesWithoutAttributes) {
    MemoryStream stream("<r>t</r>");
    CComPtr<IXmlReader> reader = OpenReader(stream);
    XmlNodeType type;
    ASSERT_EQ(S_OK, reader->Read(&type));
    EXPECT_EQ(S_FALSE, reader->MoveToFirstAttribute());
    EXPECT_EQ(S_FALSE, reader->MoveToNextAttribute());
    ASSERT_EQ(S_OK, reader->Read(&type));
    EXPECT_EQ(S_FALSE, reader->MoveToFirstAttribute());
}

TEST(XmlReader, DeclarationSettingsAreItsAttributes) {
    struct Case {
        std::string xml;
        std::vector<AttributeRow> attributes;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><r/>",
         {{u"", u"version", u"1.0"}, {u"", u"encoding", u"UTF-8"}, {u"", u"standalone", u"yes"}}},
        {"<?xml version='1.0' standalone='no'?><r/>",
         {{u"", u"version", u"1.0"}, {u"", u"standalone", u"no"}}},
        {"<?xml version='1.0'?><r/>", {{u"", u"version", u"1.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        MemoryStream stream(c.xml);
        CComPtr<IXmlReader> reader = OpenReader(stream);
        XmlNodeType type;
        ASSERT_EQ(S_OK, reader->Read(&type));
        EXPECT_EQ(XmlNodeType_XmlDeclaration, type);
        EXPECT_EQ(c.attributes, Attributes(*reader.Get()));
    }
}

// Many nodes pass the points where the reader pauses the parser to hand out what it has;
// there an empty-element tag must keep its flag and its attributes.
TEST(XmlReader, LongDocumentsKeepEveryNodeWithItsEmptyFlagAndAttributes) {
    for (const int commentEvery : {0, 3}) {
        SCOPED_TRACE(commentEvery == 0 ? "only empty elements" : "empty elements and comments");
        std::string xml = "<r>";
        for (int i = 0; i < 5000; ++i) {
            const std::string number = std::to_string(i);
            xml += commentEvery != 0 && i % commentEvery != 0 ? "<!--" + number + "-->"
                                                              : "<e a='" + number + "'/>";
        }
        xml += "</r>";
        MemoryStream stream(xml);
        CComPtr<IXmlReader> reader = OpenReader(stream);
        XmlNodeType type;
        ASSERT_EQ(S_OK, reader->Read(&type));
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(S_OK, reader->Read(&type)) << i;
            const char16_t* value = nullptr;
            std::uint32_t length = 0;
            if (type == kElement) {
                EXPECT_TRUE(reader->IsEmptyElement()) << i;
                ASSERT_EQ(S_OK, reader->MoveToFirstAttribute()) << i;
            } else {
                EXPECT_EQ(kComment, type) << i;
            }
            reader->GetValue(&value, &length);
            EXPECT_EQ(std::to_string(i), ToUtf8(std::u16string(value, length)));
        }
        ASSERT_EQ(S_OK, reader->Read(&type));
        EXPECT_EQ(kEnd, type);
        EXPECT_EQ(S_FALSE, reader->Read(&type));
    }
}

TEST(XmlReader, HugeTokensArriveWhole) {
    const std::string big(20 * 1024 * 1024, 'x');
    const std::u16string expected(big.size(), u'x');
    const std::string documents[] = {"<r a='" + big + "'/>", "<r>" + big + "</r>",
                                     "<r><!--" + big + "--></r>", "<r><![CDATA[" + big + "]]></r>"};
    for (const std::string& xml : documents) {
        SCOPED_TRACE(xml.substr(0, 12));
        MemoryStream stream(xml);
        CComPtr<IXmlReader> reader = OpenReader(stream);
        XmlNodeType type;
        ASSERT_EQ(S_OK, reader->Read(&type));
        if (reader->MoveToFirstAttribute() != S_OK) {
            ASSERT_EQ(S_OK, reader->Read(&type));
        }
        const char16_t* value = nullptr;
        std::uint32_t length = 0;
        ASSERT_EQ(S_OK, reader->GetValue(&value, &length));
        EXPECT_EQ(expected, std::u16string(value, length));
    }
}

TEST(XmlReader, ReleasesTheStreamWithTheReader) {
    MemoryStream stream("<r/>");
    {
        CComPtr<IXmlReader> reader = OpenReader(stream);
        XmlNodeType type;
        EXPECT_EQ(S_OK, reader->Read(&type));
        EXPECT_GT(stream.References(), 1u);
    }
    EXPECT_EQ(1u, stream.References());
}

TEST(XmlReader, ReadsAStreamGivenDirectlyAsInput) {
    MemoryStream stream("<r/>");
    CComPtr<IXmlReader> reader;
    ASSERT_EQ(S_OK, CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr));
    ASSERT_EQ(S_OK, reader->SetInput(&stream));
    XmlNodeType type;
    EXPECT_EQ(S_OK, reader->Read(&type));
    EXPECT_EQ(XmlNodeType_Element, type);
}

TEST(XmlReader, ReadWithoutInputFails) {
    CComPtr<IXmlReader> reader;
    ASSERT_EQ(S_OK, CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr));
    XmlNodeType type;
    EXPECT_TRUE(FAILED(reader->Read(&type)));
}

TEST(XmlReader, InputAcceptsOnlyUtf8) {
    MemoryStream stream;
    for (const char16_t* name : {u"utf-8", u"UTF-8", u"Utf-8"}) {
        CComPtr<IUnknown> input;
        EXPECT_EQ(S_OK, CreateXmlReaderInputWithEncodingName(&stream, nullptr, name, false, nullptr,
                                                             &input));
    }
    for (const char16_t* name : {u"utf-16", u"", u"utf-8 ", u"shift_jis"}) {
        CComPtr<IUnknown> input;
        EXPECT_EQ(E_INVALIDARG, CreateXmlReaderInputWithEncodingName(&stream, nullptr, name, false,
                                                                     nullptr, &input));
    }
}

TEST(XmlReader, CreationChecksItsArguments) {
    void* object = nullptr;
    EXPECT_EQ(E_NOINTERFACE, CreateXmlReader(IID_IXmlWriter, &object, nullptr));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(E_INVALIDARG, CreateXmlReader(IID_IXmlReader, &object, &object));
    EXPECT_EQ(E_POINTER, CreateXmlReader(IID_IXmlReader, nullptr, nullptr));
}

// The real Niconico files read to their end with one chat element per comment.
TEST(XmlReader, RealNiconicoFilesReadToTheEnd) {
    REQUIRE_REAL_DATA();
    const std::pair<const char*, std::size_t> files[] = {{"nico_sm23726371.xml", 184},
                                                         {"nico_sm60_commands.xml", 1000},
                                                         {"nico_sm14097905_threads.xml", 1020},
                                                         {"nico_owner_thread.xml", 900}};
    for (const auto& [name, comments] : files) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(REAL_DATA_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << name;
        std::stringstream content;
        content << file.rdbuf();
        const ReadOutcome outcome = ReadAll(content.str(), 4096);
        EXPECT_EQ(S_FALSE, outcome.end);
        std::size_t chats = 0;
        for (const NodeRow& node : outcome.nodes) {
            if (node.type == kElement && node.name == u"chat") ++chats;
        }
        EXPECT_EQ(comments, chats);
    }
}

}  // namespace
