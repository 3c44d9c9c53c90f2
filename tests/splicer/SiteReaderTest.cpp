// SPDX-License-Identifier: MIT
// The site-format reader: fixtures of the format's corner cases, early ends, failures, traces.
#include "platform/HResult.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class SiteReaderTest : public SplicerTest {};

struct ReadCase {
    const char* fixture;
    std::vector<ZobexSubEx> expected;
};

// Every fixture here reads to status 0; the records are what the format's rules give.
const ReadCase kReadCases[] = {
    {"three_comments.xml",
     {Sub(u"12.5", u"前方高能 & <ok>", u"25", u"16777215", u"1", u"2013-05-01 12:00:00"),
      Sub(u"30", u"<b>bold</b>", u"18", u"255", u"5", u"1367400000", 1),
      Sub(u"61.25", u"hello", u"25", u"16711680", u"4", u"1367400100")}},
    // <data></data> is one empty record; <data/> has no end and yields nothing.
    {"data_with_no_content.xml",
     {Sub(u"", u"", u"", u"", u"", u""), Sub(u"1", u"x", u"", u"", u"", u"2")}},
    // <playTime/> leaves its flag set, so later texts also land in playTime, across comments.
    {"empty_element_field_keeps_flag.xml",
     {Sub(u"7", u"hi", u"1", u"2", u"3", u"7"), Sub(u"next", u"next", u"", u"", u"", u""),
      Sub(u"9", u"last", u"", u"", u"", u"")}},
    // The last node wins; CDATA only counts inside message.
    {"message_cdata_and_text_order.xml",
     {Sub(u"", u"cdata", u"", u"", u"", u"", 1), Sub(u"", u" ", u"", u"", u"", u"", 0),
      Sub(u"", u"m", u"", u"", u"", u"")}},
    {"whitespace_only_fields.xml", {Sub(u" ", u"\t ", u"", u"", u"", u"\n")}},
    // mode and display both set the mode; the later in the tag wins.
    {"display_and_mode.xml",
     {Sub(u"", u"a", u"", u"", u"4", u""), Sub(u"", u"b", u"", u"", u"1", u""),
      Sub(u"", u"c", u"", u"", u"5", u"")}},
    {"prefixed_names.xml", {Sub(u"3", u"p", u"25", u"1", u"1", u"4")}},
    // Style attributes met before a comment ends land in it; its end clears the record.
    {"style_outside_comment_carries_over.xml",
     {Sub(u"", u"first", u"", u"111", u"", u""), Sub(u"", u"second", u"30", u"", u"4", u""),
      Sub(u"", u"third", u"", u"", u"", u"")}},
    {"text_outside_data_ignored.xml", {Sub(u"", u"", u"", u"", u"", u"5")}},
    // Early ends: the comments completed before the break stay, and the status is 0.
    {"truncated_after_second_comment.xml",
     {Sub(u"1", u"one", u"", u"", u"", u"10"), Sub(u"2", u"two", u"", u"", u"", u"20")}},
    {"malformed_after_first_comment.xml", {Sub(u"1", u"one", u"", u"", u"", u"10")}},
    {"empty_file.xml", {}},
    {"doctype_before_comments.xml", {}},
    {"utf16_with_bom.xml", {}},
};

TEST_F(SiteReaderTest, FixturesReadAsTheFormatSays) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.fixture);
        CSplicer splicer;
        EXPECT_EQ(splicer.OpenSourceXml(Fixture(c.fixture)), 0);
        ExpectRecords(splicer.m_SourceSubs, c.expected);
        EXPECT_TRUE(splicer.m_AddSubs.empty());
    }
}

TEST_F(SiteReaderTest, TracesOnOrOffGiveTheSameRecords) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.fixture);
        CSplicer off;
        off.OpenSourceXml(Fixture(c.fixture));
        StartTraces();
        CSplicer on;
        const long status = on.OpenSourceXml(Fixture(c.fixture));
        StopTraces();
        EXPECT_EQ(status, 0);
        ExpectRecords(on.m_SourceSubs, off.m_SourceSubs);
    }
}

struct StopCase {
    const char* fixture;
    HRESULT status;
    unsigned line;  // 0: only "some line" is expected
};

// Why and where the reading stopped, for callers that ask.
const StopCase kStopCases[] = {
    {"three_comments.xml", S_OK, 0},
    {"empty_file.xml", SPLICER_E_EMPTYFILE, 0},
    {"truncated_after_second_comment.xml", XML_E_MALFORMED, 0},
    {"malformed_after_first_comment.xml", XML_E_MALFORMED, 3},
    {"doctype_before_comments.xml", XML_E_DTDPROHIBITED, 2},
    {"utf16_with_bom.xml", XML_E_ENCODING, 1},
    {"latin1_without_declaration.xml", XML_E_ENCODING, 3},
};

TEST_F(SiteReaderTest, ReadResultTellsWhyAndWhereTheReadingStopped) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.fixture);
        CSplicer splicer;
        SplicerReadResult result;
        EXPECT_EQ(splicer.OpenSourceXml(Fixture(c.fixture), result), 0);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.notOpened);
        if (c.status == S_OK || c.status == SPLICER_E_EMPTYFILE) {
            EXPECT_EQ(result.line, 0u);
        } else if (c.line != 0) {
            EXPECT_EQ(result.line, c.line);
        } else {
            EXPECT_GT(result.line, 0u);
        }
    }
}

TEST_F(SiteReaderTest, MissingFileFailsWithItsSystemErrorAndLeavesTheSetEmpty) {
    CSplicer splicer;
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("three_comments.xml")), 0);
    ASSERT_EQ(splicer.OpenAddXml(Fixture("three_comments.xml")), 0);

    StartTraces();
    EXPECT_EQ(splicer.OpenSourceXml(Fixture("no_such_file.xml")), -1);
    EXPECT_EQ(splicer.OpenAddXml(Fixture("no_such_file.xml")), -1);
    const std::vector<std::string> lines = Lines(StopTraces());

    EXPECT_TRUE(splicer.m_SourceSubs.empty());
    EXPECT_TRUE(splicer.m_AddSubs.empty());
    EXPECT_EQ(lines, std::vector<std::string>(2, "Error creating file reader, error is 80070002"));

    SplicerReadResult result;
    EXPECT_EQ(splicer.OpenSourceXml(Fixture("no_such_file.xml"), result), -1);
    EXPECT_TRUE(result.notOpened);
    EXPECT_EQ(result.status, static_cast<long>(HResultFromSystemError(2)));
}

TEST_F(SiteReaderTest, FolderIsNoFile) {
    TempFolder folder;
    CSplicer splicer;
    SplicerReadResult result;
    EXPECT_EQ(splicer.OpenSourceXml(CString::FromUtf8(folder.Path().string()), result), -1);
    EXPECT_TRUE(result.notOpened);
}

TEST_F(SiteReaderTest, EachOpenRefillsOnlyItsOwnSet) {
    CSplicer splicer;
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("three_comments.xml")), 0);
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("three_comments.xml")), 0);
    EXPECT_EQ(splicer.m_SourceSubs.size(), 3u);
    EXPECT_TRUE(splicer.m_AddSubs.empty());

    ASSERT_EQ(splicer.OpenAddXml(Fixture("display_and_mode.xml")), 0);
    ASSERT_EQ(splicer.OpenAddXml(Fixture("display_and_mode.xml")), 0);
    EXPECT_EQ(splicer.m_AddSubs.size(), 3u);
    EXPECT_EQ(splicer.m_AddSubs[0].message, CString(u"a"));
    EXPECT_EQ(splicer.m_SourceSubs[0].message, CString(u"前方高能 & <ok>"));
}

TEST_F(SiteReaderTest, TracesOfASmallFileLineByLine) {
    const std::string expected =
        ReadBytes(std::string(TEST_DATA_DIR) + "/splicer/traces_small.expected.txt");
    ASSERT_FALSE(expected.empty());
    StartTraces();
    CSplicer splicer;
    const long status = splicer.OpenSourceXml(Fixture("traces_small.xml"));
    const std::string traces = StopTraces();
    EXPECT_EQ(status, 0);
    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> got = Lines(traces);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<extra>");
    }
    ASSERT_EQ(splicer.m_SourceSubs.size(), 2u);
    EXPECT_EQ(Describe(splicer.m_SourceSubs[1]), Describe(Sub(u"", u"<c>", u"", u"", u"", u"", 1)));
}

TEST_F(SiteReaderTest, TracesOffPrintNothing) {
    ::testing::internal::CaptureStdout();
    CSplicer splicer;
    splicer.OpenSourceXml(Fixture("traces_small.xml"));
    splicer.OpenSourceXml(Fixture("no_such_file.xml"));
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
