// SPDX-License-Identifier: MIT
// The site-format writer: the document it writes, round trips through the reader, failures,
// and the atomic replacement of the target.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

#include "platform/HResult.h"
#include "tests/RealData.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class SiteWriterTest : public SplicerTest {
protected:
    TempFolder m_folder;

    CString Target(const std::string& name) { return CString::FromUtf8(m_folder.File(name)); }
};

const std::string kBom = "\xEF\xBB\xBF";

// The document without the indentation between tags.
std::string WithoutIndentation(const std::string& text) {
    return std::regex_replace(text, std::regex(">[ \t\r\n]+<"), "><");
}

TEST_F(SiteWriterTest, WritesTheSiteFormat) {
    CSplicer splicer;
    splicer.InsertSub(Sub(u"12.5", u"a<b & \"c\"", u"25", u"16777215", u"1", u"1367400000"));
    splicer.InsertSub(Sub(u"3", u"x<y", u"18", u"255", u"5", u"7", 1));
    ASSERT_EQ(splicer.WriteToFile(Target("out.xml")), 0);

    const std::string bytes = ReadBytes(m_folder.File("out.xml"));
    ASSERT_EQ(bytes.substr(0, 3), kBom);
    EXPECT_EQ(WithoutIndentation(bytes.substr(3)),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><information>"
              "<data><playTime>12.5</playTime>"
              "<message fontsize=\"25\" color=\"16777215\" mode=\"1\">a&lt;b &amp; \"c\"</message>"
              "<times>1367400000</times></data>"
              "<data><playTime>3</playTime>"
              "<message fontsize=\"18\" color=\"255\" mode=\"5\"><![CDATA[x<y]]></message>"
              "<times>7</times></data></information>");
    // Every element starts a line of its own.
    EXPECT_GE(std::count(bytes.begin(), bytes.end(), '\n'), 11);
}

TEST_F(SiteWriterTest, EmptyRecordKeepsEveryElementAndAttribute) {
    CSplicer splicer;
    splicer.InsertSub(ZobexSubEx{});
    ASSERT_EQ(splicer.WriteToFile(Target("out.xml")), 0);
    EXPECT_EQ(WithoutIndentation(ReadBytes(m_folder.File("out.xml")).substr(3)),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><information>"
              "<data><playTime></playTime><message fontsize=\"\" color=\"\" mode=\"\"></message>"
              "<times></times></data></information>");
}

TEST_F(SiteWriterTest, EmptySetGivesAnEmptyRoot) {
    CSplicer splicer;
    ASSERT_EQ(splicer.WriteToFile(Target("out.xml")), 0);
    const std::string text = WithoutIndentation(ReadBytes(m_folder.File("out.xml")).substr(3));
    EXPECT_TRUE(std::regex_match(
        text, std::regex(R"(<\?xml version="1.0" encoding="utf-8"\?><information ?/>\s*)")))
        << text;
    CSplicer back;
    EXPECT_EQ(back.OpenSourceXml(Target("out.xml")), 0);
    EXPECT_TRUE(back.m_SourceSubs.empty());
}

// Texts that need escaping, white space that must survive, and characters beyond ASCII.
const std::vector<ZobexSubEx> kRoundTrip = {
    Sub(u"12.5", u"<tag> & \"quoted\" 'single'", u"25", u"16777215", u"1", u"2013-05-01 12:00:00"),
    Sub(u"12.50", u"line\r\nbreak\rcr\ttab", u"a\tb", u"c\nd", u"e\r\"f\"", u"<&>"),
    Sub(u" 1 ", u"  leading and trailing  ", u"", u"", u"", u" "),
    Sub(u"30", u"弾幕 前方高能 ｗｗｗ", u"18", u"255", u"5", u"1367400000"),
    Sub(u"31", u"non-BMP \U0001F600 \U00020BB7", u"25", u"0", u"4", u"1"),
    Sub(u"32", u"cdata with ]]> inside and ]]]]>> twice", u"25", u"1", u"1", u"2", 1),
    Sub(u"33", u"<cdata> & \"raw\" 日本", u"25", u"1", u"1", u"2", 1),
    Sub(u"34", u"]]>", u"25", u"1", u"1", u"2", 0),
    Sub(u"35", u" ", u"", u"", u"", u""),
};

TEST_F(SiteWriterTest, WrittenRecordsReadBackEqualWithTheirFlags) {
    CSplicer splicer;
    for (const ZobexSubEx& sub : kRoundTrip) splicer.InsertSub(sub);
    ASSERT_EQ(splicer.WriteToFile(Target("round.xml")), 0);
    // The working set is only read.
    ExpectRecords(splicer.m_SourceSubs, kRoundTrip);

    CSplicer back;
    SplicerReadResult result;
    ASSERT_EQ(back.OpenSourceXml(Target("round.xml"), result), 0);
    EXPECT_EQ(result.status, 0);
    ExpectRecords(back.m_SourceSubs, kRoundTrip);
}

TEST_F(SiteWriterTest, RealNiconicoCommentsSurviveAWriteAndRead) {
    REQUIRE_REAL_DATA();
    CNicoSplicer nico;
    ASSERT_EQ(nico.OpenSourceXml(RealFile("nico_owner_thread.xml")), 0);
    CSplicer splicer;
    for (const ZobexSubEx& sub : nico.m_SourceSubs) splicer.InsertSub(sub);
    ASSERT_EQ(splicer.WriteToFile(Target("owner.xml")), 0);
    CSplicer back;
    ASSERT_EQ(back.OpenSourceXml(Target("owner.xml")), 0);
    ExpectRecords(back.m_SourceSubs, nico.m_SourceSubs);
}

TEST_F(SiteWriterTest, WritingOverAFileReplacesItCompletely) {
    WriteBytes(m_folder.File("out.xml"), std::string(100000, 'Q'));
    CSplicer splicer;
    splicer.InsertSub(Sub(u"1", u"m", u"25", u"1", u"1", u"2"));
    ASSERT_EQ(splicer.WriteToFile(Target("out.xml")), 0);
    const std::string bytes = ReadBytes(m_folder.File("out.xml"));
    EXPECT_LT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.find('Q'), std::string::npos);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"out.xml"});
}

TEST_F(SiteWriterTest, MissingFolderFailsAndCreatesNothing) {
    CSplicer splicer;
    splicer.InsertSub(Sub(u"1", u"m", u"25", u"1", u"1", u"2"));
    StartTraces();
    EXPECT_EQ(splicer.WriteToFile(Target("missing/out.xml")), -1);
    EXPECT_EQ(StopTraces(), "Error creating file writer, error is 80070002\n");
    EXPECT_TRUE(m_folder.Names().empty());
}

// A failed write tells the step that failed and the real reason; a later complete write
// clears both.
TEST_F(SiteWriterTest, FailedWriteTellsStepAndReason) {
    ASSERT_EQ(mkdir(m_folder.File("folder.xml").c_str(), 0755), 0);
    ZobexSubEx withNul = Sub(u"1", u"m", u"25", u"1", u"1", u"2");
    withNul.message.str().push_back(u'\0');
    struct Case {
        const char* name;
        std::string target;
        ZobexSubEx sub;
        SplicerWriteResult::Step step;
        long status;
    } const cases[] = {
        {"missing folder", m_folder.File("missing/out.xml"),
         Sub(u"1", u"m", u"25", u"1", u"1", u"2"), SplicerWriteResult::Creating,
         HResultFromSystemError(ENOENT)},
        {"target is a folder", m_folder.File("folder.xml"),
         Sub(u"1", u"m", u"25", u"1", u"1", u"2"), SplicerWriteResult::Creating,
         HResultFromSystemError(EISDIR)},
        {"full device", "/dev/full", Sub(u"1", u"m", u"25", u"1", u"1", u"2"),
         SplicerWriteResult::Writing, HResultFromSystemError(ENOSPC)},
        {"text XML cannot hold", m_folder.File("out.xml"), withNul, SplicerWriteResult::Writing,
         XML_E_INVALIDCHAR},
        {"carriage return in CDATA", m_folder.File("out.xml"),
         Sub(u"1", u"a\r\nb", u"25", u"1", u"1", u"2", 1), SplicerWriteResult::Writing,
         XML_E_INVALIDCHAR},
        {"complete write", m_folder.File("out.xml"), Sub(u"1", u"m", u"25", u"1", u"1", u"2"),
         SplicerWriteResult::NotFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct stat device;
        if (c.target == "/dev/full" &&
            (stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)))
            continue;
        CSplicer splicer;
        splicer.InsertSub(c.sub);
        SplicerWriteResult result;
        result.step = SplicerWriteResult::Replacing;  // what an earlier failure left
        result.status = -1;
        EXPECT_EQ(splicer.WriteToFile(CString::FromUtf8(c.target), result),
                  c.step == SplicerWriteResult::NotFailed ? 0 : -1);
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(result.status, c.status);
    }
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"folder.xml", "out.xml"}));
}

// A character XML cannot hold fails the write; the old file stays byte for byte and no new
// file is left beside it.
TEST_F(SiteWriterTest, UnwritableTextLeavesTheOldFileUntouched) {
    const std::string old = "old contents\n";
    const ZobexSubEx bad[] = {
        Sub(u"1", u"bell \u0001", u"25", u"1", u"1", u"2"),
        Sub(u"1", u"m", u"25", u"\u0002", u"1", u"2"),
        Sub(u"\u0003", u"m", u"25", u"1", u"1", u"2"),
    };
    for (const ZobexSubEx& sub : bad) {
        SCOPED_TRACE(Describe(sub));
        WriteBytes(m_folder.File("out.xml"), old);
        CSplicer splicer;
        splicer.InsertSub(Sub(u"0", u"fine", u"25", u"1", u"1", u"2"));
        splicer.InsertSub(sub);
        StartTraces();
        EXPECT_EQ(splicer.WriteToFile(Target("out.xml")), -1);
        const std::string traces = StopTraces();
        EXPECT_EQ(traces.rfind("Error, Method: WriteString, error is ", 0), 0u) << traces;
        EXPECT_EQ(ReadBytes(m_folder.File("out.xml")), old);
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"out.xml"});
    }
    // A lone surrogate cannot be written either.
    CSplicer splicer;
    ZobexSubEx sub;
    sub.message.str() = std::u16string(1, char16_t(0xD800));
    splicer.InsertSub(sub);
    EXPECT_EQ(splicer.WriteToFile(Target("new.xml")), -1);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"out.xml"});
}

// A write that the system stops half-way (here the file size limit of a child process) fails
// with -1 as a writing step's EFBIG and leaves the old file as it was.
TEST_F(SiteWriterTest, FailedWriteLeavesTheOldFileByteForByte) {
    const std::string old = ReadBytes(std::string(TEST_DATA_DIR) + "/splicer/three_comments.xml");
    ASSERT_FALSE(old.empty());
    WriteBytes(m_folder.File("out.xml"), old);
    const std::string target = m_folder.File("out.xml");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        CSplicer splicer;
        for (int i = 0; i < 20000; ++i)
            splicer.InsertSub(Sub(u"1.5", u"a comment long enough to pass the limit soon", u"25",
                                  u"16777215", u"1", u"1367400000"));
        SplicerWriteResult result;
        if (splicer.WriteToFile(CString::FromUtf8(target), result) != -1) _exit(1);
        _exit(result.step == SplicerWriteResult::Writing &&
                      result.status == HResultFromSystemError(EFBIG)
                  ? 0
                  : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the write did not report its failure; 2: not as a writing step's EFBIG";
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"out.xml"});
}

TEST_F(SiteWriterTest, DeviceTargetIsWrittenInPlace) {
    struct stat before;
    ASSERT_EQ(stat("/dev/null", &before), 0);
    CSplicer splicer;
    splicer.InsertSub(Sub(u"1", u"m", u"25", u"1", u"1", u"2"));
    EXPECT_EQ(splicer.WriteToFile(u"/dev/null"), 0);
    struct stat after;
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

}  // namespace
