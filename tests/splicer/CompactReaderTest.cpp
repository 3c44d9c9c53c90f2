// SPDX-License-Identifier: MIT
// The compact reader: the five fields of p into the record, what follows them and the head
// elements beside it, early ends, failures, traces, and merging with the other formats.
#include "platform/HResult.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class CompactReaderTest : public SplicerTest {};

// A record in the order of p: play time, mode, size, colour, posting time; then the text.
ZobexSubEx Packed(const char16_t* playTime, const char16_t* mode, const char16_t* fontsize,
                  const char16_t* color, const char16_t* times, const char16_t* message,
                  int isCData = 0) {
    return Sub(playTime, message, fontsize, color, mode, times, isCData);
}

std::vector<std::string> Rests(const std::vector<CompactExtra>& extras) {
    std::vector<std::string> rests;
    for (const CompactExtra& extra : extras) rests.push_back(Utf8(extra.rest));
    return rests;
}

std::vector<std::string> Heads(const std::vector<CompactHead>& heads) {
    std::vector<std::string> lines;
    for (const CompactHead& head : heads) lines.push_back(Utf8(head.name) + "=" + Utf8(head.text));
    return lines;
}

struct ReadCase {
    const char* fixture;
    std::vector<std::string> heads;  // name=text
    std::vector<ZobexSubEx> records;
    std::vector<std::string> rests;  // one per record
};

// Every fixture here reads to status 0.
const ReadCase kReadCases[] = {
    {"compact_round_trip.xml",
     {"chatserver=chat.example.com", "chatid=1176840", "mission=0", "maxlimit=8000", "source=k-v"},
     {Packed(u"12.50000", u"1", u"25", u"16777215", u"1312863760", u"前方高能 & <ok> \"q\""),
      Packed(u"0.00000", u"2", u"18", u"255", u"1312863761", u"mode two, small"),
      Packed(u"3.14159", u"3", u"36", u"16711680", u"1312863762", u"mode three, big"),
      Packed(u"60.00000", u"4", u"25", u"65280", u"1312863763", u"bottom"),
      Packed(u"61.00000", u"5", u"25", u"16776960", u"1312863764", u"top"),
      Packed(u"62.00000", u"6", u"25", u"16777215", u"1312863765", u"reverse, newer fields"),
      Packed(u"63.00000", u"7", u"25", u"16777215", u"1312863766",
             u"[0,0,\"1-1\",4.5,\"positioned\"]"),
      Packed(u"64.00000", u"8", u"25", u"16777215", u"1312863767", u"scripted <b>&</b>", 1),
      Packed(u"65.5", u"1", u"25", u"16777215", u"1312863768", u"five fields only"),
      Packed(u"66", u"1", u"25", u"16777215", u"1312863769", u"a sixth, empty field"),
      Packed(u"67", u"1", u"25", u"16777215", u"1312863770", u"")},
     {",0,eff85771,42759017", ",1,1a2b3c4d,42759018", ",2,deadbeef,42759019",
      ",0,00000000,42759020", ",0,ffffffff,42759021", ",0,abc,42759022,1,extra", ",0,abc,42759023",
      ",0,abc,42759024", "", ",", ",0,abc,1"}},
    // Missing fields are empty, fields keep their blanks, <d .../> is a comment without text,
    // the last node of a text wins, and text outside comments and heads is ignored.
    {"compact_unusual_p.xml",
     {"chatserver=", "chatid=2", "=", "maxlimit=1000"},
     {Packed(u"1.5", u"1", u"25", u"", u"", u"three fields"),
      Packed(u"", u"", u"", u"", u"", u"no p"), Packed(u"", u"", u"", u"", u"", u"empty p"),
      Packed(u" 2 ", u" 4 ", u"18", u"", u"1312863760", u" blanks stay "),
      Packed(u"3", u"5", u"25", u"255", u"1312863761", u""),
      Packed(u"4", u"1", u"25", u"255", u"1312863762", u"c", 1)},
     {"", "", "", ",0,h,9", ",0,h,10", ",0,h,11"}},
    // Early ends keep the comments completed before the break.
    {"compact_truncated.xml",
     {"chatid=7"},
     {Packed(u"1.00000", u"1", u"25", u"16777215", u"1312863760", u"one"),
      Packed(u"2.00000", u"1", u"25", u"16777215", u"1312863761", u"two")},
     {",0,a,1", ",0,b,2"}},
    {"compact_empty_root.xml", {}, {}, {}},
    {"compact_doctype.xml", {}, {}, {}},
    {"empty_file.xml", {}, {}, {}},
};

TEST_F(CompactReaderTest, FixturesReadAsTheFormatSays) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.fixture);
        CCompactSplicer splicer;
        EXPECT_EQ(splicer.OpenSourceXml(Fixture(c.fixture)), 0);
        EXPECT_EQ(Heads(splicer.m_Heads), c.heads);
        ExpectRecords(splicer.m_SourceSubs, c.records);
        EXPECT_EQ(Rests(splicer.m_SourceExtras), c.rests);
    }
}

struct StopCase {
    const char* fixture;
    HRESULT status;
    unsigned line;
};

TEST_F(CompactReaderTest, ReadResultTellsWhyAndWhereTheReadingStopped) {
    const StopCase cases[] = {
        {"compact_round_trip.xml", S_OK, 0},
        {"compact_empty_root.xml", S_OK, 0},
        {"compact_truncated.xml", XML_E_MALFORMED, 5},
        {"compact_doctype.xml", XML_E_DTDPROHIBITED, 2},
        {"utf16_with_bom.xml", XML_E_ENCODING, 1},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        CCompactSplicer splicer;
        SplicerReadResult result;
        EXPECT_EQ(splicer.OpenSourceXml(Fixture(c.fixture), result), 0);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.notOpened);
        EXPECT_EQ(result.line, c.line);
    }
}

TEST_F(CompactReaderTest, EachOpenEmptiesEverySetAndAMissingFileLeavesThemEmpty) {
    CCompactSplicer splicer;
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("compact_truncated.xml")), 0);
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("compact_truncated.xml")), 0);
    EXPECT_EQ(splicer.m_SourceSubs.size(), 2u);
    EXPECT_EQ(splicer.m_SourceExtras.size(), 2u);
    EXPECT_EQ(splicer.m_Heads.size(), 1u);

    StartTraces();
    SplicerReadResult result;
    EXPECT_EQ(splicer.OpenSourceXml(Fixture("no_such_file.xml"), result), -1);
    EXPECT_EQ(StopTraces(), "Error creating file reader, error is 80070002\n");
    EXPECT_TRUE(result.notOpened);
    EXPECT_EQ(result.status, static_cast<long>(HResultFromSystemError(2)));
    EXPECT_TRUE(splicer.m_SourceSubs.empty());
    EXPECT_TRUE(splicer.m_SourceExtras.empty());
    EXPECT_TRUE(splicer.m_Heads.empty());
}

TEST_F(CompactReaderTest, TracesNodeByNodeAsTheOtherReaders) {
    StartTraces();
    CCompactSplicer splicer;
    const long status = splicer.OpenSourceXml(Fixture("compact_traces.xml"));
    const std::string traces = StopTraces();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(traces,
              "XmlDeclaration\n"
              "version=\"1.0\" encoding=\"UTF-8\" Element: i\n"
              "Element: chatid\n"
              "Text: >7<\n"
              "End Element: chatid\n"
              "Text: >\n<\n"
              "Element: d\n"
              "p=\"1.5,5,25,255,100,0,a,1\" Text: >弾幕 & x<\n"
              "End Element: d\n"
              "Element: d\n"
              "p=\"2,1,25,255,101\"  (empty)End Element: i\n");
    EXPECT_EQ(splicer.m_SourceSubs.size(), 2u);
}

// The extras and the head take no part in equality, so the same comments from a site-format
// file and a compact file merge into one set, whichever is the working set.
TEST_F(CompactReaderTest, SameCommentsFromTheSiteFormatMergeAway) {
    CCompactSplicer compact;
    ASSERT_EQ(compact.OpenSourceXml(Fixture("compact_same_as_three_comments.xml")), 0);
    ASSERT_EQ(compact.m_SourceSubs.size(), 4u);

    CSplicer siteFirst;
    ASSERT_EQ(siteFirst.OpenSourceXml(Fixture("three_comments.xml")), 0);
    siteFirst.m_AddSubs = compact.m_SourceSubs;
    siteFirst.Merge();
    ASSERT_EQ(siteFirst.m_SourceSubs.size(), 4u);
    EXPECT_EQ(siteFirst.m_SourceSubs[3].message, CString(u"posted a second later"));

    CSplicer compactFirst;
    compactFirst.m_SourceSubs = compact.m_SourceSubs;
    ASSERT_EQ(compactFirst.OpenAddXml(Fixture("three_comments.xml")), 0);
    compactFirst.Merge();
    ExpectRecords(compactFirst.m_SourceSubs, compact.m_SourceSubs);
}

}  // namespace
