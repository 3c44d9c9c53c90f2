// SPDX-License-Identifier: MIT
// Reading protobuf segments: one comment's fields, the play-time order over one segment and
// several, folders, and what a broken or foreign file gives.
#define PROTOZERO_USE_VIEW std::string_view
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <protozero/pbf_writer.hpp>
#include <tuple>

#include "splicer/SplicerFormats.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class ProtobufReaderTest : public SplicerTest {};

// One DanmakuElem as a test writes it: the fields every comment has, and text fields only
// when set.
struct Elem {
    std::int64_t id = 1;
    std::int32_t progress = 0;
    std::string content = "x";
    std::int32_t mode = 1;
    std::int32_t fontsize = 25;
    std::uint32_t color = 16777215;
    std::string midHash = "abcd1234";
    std::int64_t ctime = 1700000000;
    std::int32_t weight = 0;
    std::int32_t pool = 0;
};

std::string ElemBytes(const Elem& e) {
    std::string bytes;
    protozero::pbf_writer elem(bytes);
    elem.add_int64(1, e.id);
    if (e.progress != 0) elem.add_int32(2, e.progress);
    elem.add_int32(3, e.mode);
    elem.add_int32(4, e.fontsize);
    elem.add_uint32(5, e.color);
    elem.add_string(6, e.midHash);
    elem.add_string(7, e.content);
    elem.add_int64(8, e.ctime);
    if (e.weight != 0) elem.add_int32(9, e.weight);
    if (e.pool != 0) elem.add_int32(11, e.pool);
    return bytes;
}

std::string Segment(const std::vector<Elem>& elems) {
    std::string bytes;
    protozero::pbf_writer reply(bytes);
    for (const Elem& e : elems) reply.add_message(1, ElemBytes(e));
    return bytes;
}

// Every comment of the files read as one, in the order given.
struct Read {
    long returned = 0;
    SplicerReadResult result;
    SplicerCommentFile file;
};

class Keep final : public SplicerCommentSink {
public:
    explicit Keep(SplicerCommentFile& file) : m_file(file) {}
    bool Format(SplicerFormat format) override {
        m_file.format = format;
        m_file.subs.clear();
        m_file.extras.clear();
        return true;
    }
    bool Comment(ZobexSubEx& sub, CompactExtra& extra) override {
        m_file.subs.push_back(sub);
        m_file.extras.push_back(extra);
        return true;
    }

private:
    SplicerCommentFile& m_file;
};

Read ReadFiles(const std::vector<std::string>& paths) {
    Read read;
    std::vector<CString> names;
    for (const std::string& path : paths) names.push_back(CString::FromUtf8(path));
    Keep keep(read.file);
    read.returned = StreamCommentFiles(names, keep, read.result);
    return read;
}

std::vector<std::string> Messages(const SplicerCommentFile& file) {
    std::vector<std::string> messages;
    for (const ZobexSubEx& sub : file.subs) messages.push_back(Utf8(sub.message));
    return messages;
}

TEST_F(ProtobufReaderTest, CommentReadsAsTheCompactFormatGivesIt) {
    TempFolder folder;
    Elem e;
    e.id = 1038631579162865664;
    e.progress = 238217;
    e.content = "[0,0,\"1-1\",4.5,\"text\"]";
    e.mode = 7;
    e.fontsize = 18;
    e.color = 13369344;
    e.midHash = "f22be95d";
    e.ctime = 1650905732;
    e.weight = 10;
    e.pool = 1;
    // Fields the message does not define, in the comment and in the reply, are skipped.
    std::string elem = ElemBytes(e);
    protozero::pbf_writer more(elem);
    more.add_string(20, "later field");
    more.add_string(10, "picture:x");
    more.add_string(12, "1038631579162865664");
    more.add_int32(13, 4);
    more.add_string(22, "{\"id\":1}");
    more.add_int32(24, 60001);
    std::string bytes;
    protozero::pbf_writer reply(bytes);
    reply.add_message(1, elem);
    reply.add_string(5, "reply field");
    WriteBytes(folder.File("a.pb"), bytes);

    const Read read = ReadFiles({folder.File("a.pb")});
    ASSERT_EQ(read.returned, 0);
    EXPECT_EQ(read.result.status, 0);
    EXPECT_EQ(read.file.format, SplicerFormat::Protobuf);
    ASSERT_EQ(read.file.subs.size(), 1u);
    EXPECT_EQ(Describe(read.file.subs[0]), Describe(Sub(u"238.21700", u"[0,0,\"1-1\",4.5,\"text\"]",
                                                        u"18", u"13369344", u"7", u"1650905732")));
    EXPECT_EQ(read.file.extras[0].rest.str(), u",1,f22be95d,1038631579162865664,10");
    // The fields the compact p has no place for travel as attributes of the comment.
    std::vector<std::string> attributes;
    read.file.extras[0].ForEachAttribute([&](std::u16string_view name, std::u16string_view value) {
        attributes.push_back(Utf8(CString(name)) + "=" + Utf8(CString(value)));
    });
    EXPECT_EQ(attributes,
              (std::vector<std::string>{"action=picture:x", "idStr=1038631579162865664", "attr=4",
                                        "animation={\"id\":1}", "colorful=60001"}));
    EXPECT_EQ(SplicerRecordsOf(read.file.format), SplicerFormat::Compact);
}

// Absent fields read as protobuf's defaults; negative play times keep their sign.
TEST_F(ProtobufReaderTest, AbsentAndNegativeValues) {
    TempFolder folder;
    Elem early;
    early.progress = -1500;
    early.content = "early";
    Elem zero;
    zero.content = "zero";
    WriteBytes(folder.File("a.pb"), Segment({zero, early}));
    const Read read = ReadFiles({folder.File("a.pb")});
    ASSERT_EQ(read.file.subs.size(), 2u);
    EXPECT_EQ(read.file.subs[0].playTime.str(), u"-1.50000");
    EXPECT_EQ(read.file.subs[1].playTime.str(), u"0.00000");
    EXPECT_EQ(read.file.extras[1].rest.str(), u",0,abcd1234,1,0");
}

// Segments named in any order, and the comments inside each, come out by play time; equal
// play times keep the order of their segment.
TEST_F(ProtobufReaderTest, SegmentsMergeInPlayTimeOrder) {
    TempFolder folder;
    auto elem = [](std::int32_t progress, const char* text) {
        Elem e;
        e.progress = progress;
        e.content = text;
        return e;
    };
    WriteBytes(folder.File("v_01.pb"),
               Segment({elem(300000, "c"), elem(1000, "a"), elem(1000, "b")}));
    WriteBytes(folder.File("v_02.pb"), Segment({elem(400000, "e"), elem(360000, "d")}));
    WriteBytes(folder.File("v_03.pb"), "");
    const std::vector<std::string> inOrder = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(Messages(ReadFiles({folder.File("v_02.pb"), folder.File("v_01.pb")}).file), inOrder);
    // A folder reads its segments; an empty segment holds no comment.
    WriteBytes(folder.File("README.txt"), "not a segment");
    const Read fromFolder = ReadFiles({folder.Path().string()});
    EXPECT_EQ(fromFolder.returned, 0);
    EXPECT_EQ(Messages(fromFolder.file), inOrder);
    // Segments whose stretches overlap are merged comment by comment.
    WriteBytes(folder.File("other.pb"), Segment({elem(2000, "a2"), elem(350000, "c2")}));
    EXPECT_EQ(Messages(ReadFiles({folder.File("v_01.pb"), folder.File("other.pb")}).file),
              (std::vector<std::string>{"a", "b", "a2", "c", "c2"}));
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    long status;
    std::uint64_t offset;
    size_t comments;
};

TEST_F(ProtobufReaderTest, BrokenSegmentKeepsTheCommentsBeforeTheBreak) {
    Elem first;
    first.content = "first";
    Elem second;
    second.content = "second";
    const std::string one = Segment({first});
    const std::string two = Segment({first, second});
    std::string wrongType = one;
    protozero::pbf_writer(wrongType).add_int32(1, 5);
    const BrokenCase cases[] = {
        {"cut inside the second comment", two.substr(0, two.size() - 3), SPLICER_E_BROKENPROTOBUF,
         one.size(), 1},
        {"a comment field that is a number", wrongType, SPLICER_E_BROKENPROTOBUF, one.size(), 1},
        {"binary that is no segment", std::string("\x07\x01\x02", 3), SPLICER_E_UNKNOWNFORMAT, 0,
         0},
        {"plain text", "just some words", SPLICER_E_UNKNOWNFORMAT, 0, 0},
    };
    TempFolder folder;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.File("a.pb"), c.bytes);
        const Read read = ReadFiles({folder.File("a.pb")});
        EXPECT_EQ(read.returned, c.status == SPLICER_E_UNKNOWNFORMAT ? -1 : 0);
        EXPECT_EQ(read.result.status, c.status);
        EXPECT_EQ(read.result.offset, c.offset);
        EXPECT_EQ(read.file.subs.size(), c.comments);
    }
}

TEST_F(ProtobufReaderTest, SeveralFilesMustAllBeSegments) {
    TempFolder folder;
    WriteBytes(folder.File("a.pb"), Segment({Elem()}));
    WriteBytes(folder.File("b.xml"), "<i><d p=\"1,1,25,0,0\">x</d></i>");
    const Read read = ReadFiles({folder.File("a.pb"), folder.File("b.xml")});
    EXPECT_EQ(read.returned, -1);
    EXPECT_EQ(read.result.status, SPLICER_E_NOTSEGMENTS);
    EXPECT_EQ(Utf8(read.result.file), folder.File("b.xml"));
    const Read missing = ReadFiles({folder.File("a.pb"), folder.File("none.pb")});
    EXPECT_TRUE(missing.result.notOpened);
    EXPECT_EQ(Utf8(missing.result.file), folder.File("none.pb"));
    std::filesystem::create_directory(folder.File("empty"));
    EXPECT_EQ(ReadFiles({folder.File("empty")}).result.status, SPLICER_E_NOTSEGMENTS);
}

// A site segment and the site's XML of the same video hold the same comments (the XML gives
// another weight), and the segment of a capped XML holds more.
TEST_F(ProtobufReaderTest, RealSegmentsHoldTheirXmlCounterpartsComments) {
    if (!std::filesystem::exists(REAL_DATA_DIR)) GTEST_SKIP() << "no real data at " REAL_DATA_DIR;
    using Key = std::tuple<std::u16string, std::u16string, std::u16string, std::u16string,
                           std::u16string, std::u16string>;
    auto keys = [](const SplicerCommentFile& file) {
        std::map<Key, int> counted;
        for (const ZobexSubEx& s : file.subs)
            ++counted[{s.playTime.str(), s.message.str(), s.style.mode.str(),
                       s.style.fontsize.str(), s.style.color.str(), s.times.str()}];
        return counted;
    };
    const Read segment = ReadFiles({Utf8(RealFile("bili_2170097-0.pb"))});
    SplicerCommentFile xml;
    SplicerReadResult result;
    ASSERT_EQ(ReadCommentFile(RealFile("bili_2170097.xml"), xml, result), 0);
    EXPECT_EQ(segment.file.subs.size(), 973u);
    EXPECT_EQ(keys(segment.file), keys(xml));
    EXPECT_EQ(ReadFiles({Utf8(RealFile("bili_1600157973-0.pb"))}).file.subs.size(), 2017u);
    // The ten segments of a long video, from their folder, in play-time order.
    const Read long_ = ReadFiles({Utf8(RealFile("bili_31973115923_pb"))});
    EXPECT_EQ(long_.result.status, 0);
    EXPECT_GT(long_.file.subs.size(), 2000u);
    EXPECT_TRUE(std::is_sorted(long_.file.subs.begin(), long_.file.subs.end(),
                               [](const ZobexSubEx& a, const ZobexSubEx& b) {
                                   return std::stod(Utf8(a.playTime)) < std::stod(Utf8(b.playTime));
                               }));
}

}  // namespace
