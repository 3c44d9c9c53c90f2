// SPDX-License-Identifier: MIT
// The compact writer: what it writes for compact records and for records of the other formats,
// round trips through the reader, and the records it refuses.
#include <regex>

#include "platform/HResult.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class CompactWriterTest : public SplicerTest {
protected:
    TempFolder m_folder;

    CString Target(const std::string& name) { return CString::FromUtf8(m_folder.File(name)); }
    std::string Written(const std::string& name) { return ReadBytes(m_folder.File(name)); }
};

const std::string kBom = "\xEF\xBB\xBF";

std::string FixtureBytes(const std::string& name) {
    return ReadBytes(std::string(TEST_DATA_DIR) + "/splicer/" + name);
}

// The p attributes of a written document, in order.
std::vector<std::string> PAttributes(const std::string& bytes) {
    std::vector<std::string> found;
    const std::regex p(R"re(<d p="([^"]*)")re");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), p);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// Everything a compact reader keeps, as lines, so that a failed comparison shows what differs.
std::vector<std::string> Everything(const CCompactSplicer& splicer) {
    std::vector<std::string> lines;
    for (const CompactHead& head : splicer.m_Heads)
        lines.push_back("head " + Utf8(head.name) + "=" + Utf8(head.text));
    for (size_t i = 0; i < splicer.m_SourceSubs.size(); ++i) {
        lines.push_back(Describe(splicer.m_SourceSubs[i]) + " rest=" +
                        (i < splicer.m_SourceExtras.size()
                             ? "\"" + Utf8(splicer.m_SourceExtras[i].rest) + "\""
                             : "none"));
    }
    return lines;
}

TEST_F(CompactWriterTest, FileReadAndWrittenUnchangedKeepsEveryByte) {
    CCompactSplicer splicer;
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("compact_round_trip.xml")), 0);
    ASSERT_EQ(splicer.WriteToFile(Target("out.xml")), 0);
    EXPECT_EQ(Written("out.xml"), FixtureBytes("compact_round_trip.xml"));
}

// A file not in the writer's form: the first write keeps everything the reader took, and
// writing again what that write gives changes nothing.
TEST_F(CompactWriterTest, SecondRoundTripChangesNothing) {
    for (const char* fixture :
         {"compact_unusual_p.xml", "compact_same_as_three_comments.xml", "compact_truncated.xml"}) {
        SCOPED_TRACE(fixture);
        CCompactSplicer first;
        ASSERT_EQ(first.OpenSourceXml(Fixture(fixture)), 0);
        ASSERT_EQ(first.WriteToFile(Target("first.xml")), 0);
        CCompactSplicer second;
        SplicerReadResult result;
        ASSERT_EQ(second.OpenSourceXml(Target("first.xml"), result), 0);
        EXPECT_EQ(result.status, S_OK);
        EXPECT_EQ(Everything(second), Everything(first));
        ASSERT_EQ(second.WriteToFile(Target("second.xml")), 0);
        EXPECT_EQ(Written("second.xml"), Written("first.xml"));
    }
}

// As the desktop program saves: some comments dropped, the rest reordered and shifted in time.
// Every kept comment keeps its whole p but the play time, and the head stays.
TEST_F(CompactWriterTest, KeptCommentsKeepTheirWholePButThePlayTime) {
    CCompactSplicer loaded;
    ASSERT_EQ(loaded.OpenSourceXml(Fixture("compact_round_trip.xml")), 0);
    const std::vector<std::string> before = PAttributes(FixtureBytes("compact_round_trip.xml"));
    ASSERT_EQ(before.size(), loaded.m_SourceSubs.size());

    CCompactSplicer saved;
    saved.m_Heads = loaded.m_Heads;
    std::vector<std::string> expected;
    for (size_t i = loaded.m_SourceSubs.size(); i-- > 0;) {
        if (i % 3 == 1) continue;
        ZobexSubEx sub = loaded.m_SourceSubs[i];
        sub.playTime = CString::FromUtf8(std::to_string(100 + i) + ".5");
        saved.InsertSub(sub, loaded.m_SourceExtras[i]);
        expected.push_back(Utf8(sub.playTime) + before[i].substr(before[i].find(',')));
    }
    ASSERT_EQ(saved.WriteToFile(Target("saved.xml")), 0);
    const std::string bytes = Written("saved.xml");
    EXPECT_EQ(PAttributes(bytes), expected);
    const std::string fixture = FixtureBytes("compact_round_trip.xml");
    const auto headOf = [](const std::string& text) { return text.substr(0, text.find("<d ")); };
    EXPECT_EQ(headOf(bytes), headOf(fixture));
}

TEST_F(CompactWriterTest, RecordsOfTheOtherFormatsGetTheDefaultFields) {
    CSplicer site;
    ASSERT_EQ(site.OpenSourceXml(Fixture("three_comments.xml")), 0);
    CCompactSplicer compact;
    for (const ZobexSubEx& sub : site.m_SourceSubs) compact.InsertSub(sub);
    ASSERT_EQ(compact.WriteToFile(Target("out.xml")), 0);
    EXPECT_EQ(Written("out.xml"),
              kBom +
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<i>\n"
                  "  <d p=\"12.5,1,25,16777215,2013-05-01 12:00:00,0,,0\">"
                  "前方高能 &amp; &lt;ok&gt;</d>\n"
                  "  <d p=\"30,5,18,255,1367400000,0,,0\"><![CDATA[<b>bold</b>]]></d>\n"
                  "  <d p=\"61.25,4,25,16711680,1367400100,0,,0\">hello</d>\n</i>");
}

// Records put into m_SourceSubs directly have no extra; they get the default, and a later
// InsertSub still lands its extra beside its own record.
TEST_F(CompactWriterTest, RecordsWithoutAnExtraGetTheDefault) {
    CCompactSplicer compact;
    compact.m_SourceSubs.push_back(Sub(u"1", u"a", u"25", u"1", u"1", u"10"));
    compact.m_SourceSubs.push_back(Sub(u"2", u"b", u"25", u"1", u"1", u"20"));
    compact.InsertSub(Sub(u"3", u"c", u"25", u"1", u"1", u"30"), CompactExtra{u",2,ab,7"});
    compact.m_SourceSubs.push_back(Sub(u"4", u"d", u"25", u"1", u"1", u"40"));
    ASSERT_EQ(compact.WriteToFile(Target("out.xml")), 0);
    EXPECT_EQ(PAttributes(Written("out.xml")),
              (std::vector<std::string>{"1,1,25,1,10,0,,0", "2,1,25,1,20,0,,0",
                                        "3,1,25,1,30,2,ab,7", "4,1,25,1,40,0,,0"}));
}

TEST_F(CompactWriterTest, NothingToWriteGivesAnEmptyRootThatReadsBack) {
    CCompactSplicer empty;
    ASSERT_EQ(empty.WriteToFile(Target("out.xml")), 0);
    const std::string bytes = Written("out.xml");
    EXPECT_TRUE(std::regex_match(
        bytes.substr(3), std::regex(R"(<\?xml version="1.0" encoding="utf-8"\?>\s*<i ?/>\s*)")))
        << bytes;
    CCompactSplicer back;
    SplicerReadResult result;
    EXPECT_EQ(back.OpenSourceXml(Target("out.xml"), result), 0);
    EXPECT_EQ(result.status, S_OK);
    EXPECT_TRUE(back.m_SourceSubs.empty());
}

TEST_F(CompactWriterTest, NiconicoSizesBecomePixels) {
    const struct {
        const char16_t* size;
        const char16_t* pixels;
    } cases[] = {
        {u"1", u"18"}, {u"2", u"25"}, {u"3", u"36"}, {u"25", u"25"}, {u"", u""}, {u"4", u"4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.size));
        EXPECT_EQ(CCompactSplicer::NiconicoSizeInPixels(c.size), CString(c.pixels));
    }
}

// A p that would not read back as written is refused, like a text XML cannot hold; the old
// file stays.
TEST_F(CompactWriterTest, RecordsThatPCannotCarryAreRefused) {
    const struct {
        const char* name;
        ZobexSubEx sub;
        CompactExtra extra;
        HRESULT status;
    } cases[] = {
        {"comma in the play time", Sub(u"1,5", u"m", u"25", u"1", u"1", u"2"), {}, E_INVALIDARG},
        {"comma in the mode", Sub(u"1", u"m", u"25", u"1", u"1,", u"2"), {}, E_INVALIDARG},
        {"comma in the size", Sub(u"1", u"m", u",25", u"1", u"1", u"2"), {}, E_INVALIDARG},
        {"comma in the colour", Sub(u"1", u"m", u"25", u"1,1", u"1", u"2"), {}, E_INVALIDARG},
        {"comma in the posting time",
         Sub(u"1", u"m", u"25", u"1", u"1", u"Jan 1, 2013"),
         {},
         E_INVALIDARG},
        {"rest without its comma",
         Sub(u"1", u"m", u"25", u"1", u"1", u"2"),
         {u"0,,0"},
         E_INVALIDARG},
        {"control character in the message",
         Sub(u"1", u"m\x01", u"25", u"1", u"1", u"2"),
         {},
         XML_E_INVALIDCHAR},
        {"NUL in the rest",
         Sub(u"1", u"m", u"25", u"1", u"1", u"2"),
         {CString(std::u16string(u",0\0", 3))},
         XML_E_INVALIDCHAR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_folder.File("old.xml"), "the old file\n");
        CCompactSplicer compact;
        compact.InsertSub(Sub(u"1", u"fine", u"25", u"1", u"1", u"2"));
        compact.InsertSub(c.sub, c.extra);
        SplicerWriteResult result;
        EXPECT_EQ(compact.WriteToFile(Target("old.xml"), result), -1);
        EXPECT_EQ(result.step, SplicerWriteResult::Writing);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(Written("old.xml"), "the old file\n");
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"old.xml"});
    }
}

// A head named "a:b:c" is read by its local name "b:c", which no namespace name can be, but
// its markup keeps the name as the file had it, so it is written back; a head made without
// markup whose name is no XML name is refused.
TEST_F(CompactWriterTest, HeadThatIsNoXmlNameIsRefused) {
    CCompactSplicer read;
    ASSERT_EQ(read.OpenSourceXml(Fixture("compact_head_name_not_a_namespace_name.xml")), 0);
    ASSERT_EQ(read.m_Heads.size(), 1u);
    EXPECT_EQ(read.m_Heads[0].name, CString(u"b:c"));
    ASSERT_EQ(read.m_SourceSubs.size(), 1u);
    SplicerWriteResult written;
    ASSERT_EQ(read.WriteToFile(Target("kept.xml"), written), 0);
    CCompactSplicer again;
    ASSERT_EQ(again.OpenSourceXml(Target("kept.xml")), 0);
    ASSERT_EQ(again.m_Heads.size(), 1u);
    EXPECT_EQ(again.m_Heads[0].markup, read.m_Heads[0].markup);

    CCompactSplicer made;
    made.m_Heads.push_back(CompactHead{u"not a name", u"x"});
    SplicerWriteResult result;
    EXPECT_EQ(made.WriteToFile(Target("out.xml"), result), -1);
    EXPECT_EQ(result.status, E_INVALIDARG);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"kept.xml"});
}

TEST_F(CompactWriterTest, MissingFolderFailsAtCreatingAndCreatesNothing) {
    CCompactSplicer compact;
    compact.InsertSub(Sub(u"1", u"m", u"25", u"1", u"1", u"2"));
    SplicerWriteResult result;
    StartTraces();
    EXPECT_EQ(compact.WriteToFile(Target("missing/out.xml"), result), -1);
    EXPECT_EQ(StopTraces(), "Error creating file writer, error is 80070002\n");
    EXPECT_EQ(result.step, SplicerWriteResult::Creating);
    EXPECT_TRUE(m_folder.Names().empty());
}

}  // namespace
