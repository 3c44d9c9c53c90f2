// SPDX-License-Identifier: MIT
// Compact files through the tool: every command reads them, --format and its default choose
// what is written, merging keeps each comment's own extra fields, info names the format.
#include "ToolTest.h"

namespace {

// The format ReadCommentFile finds in the file at path.
SplicerFormat FormatOf(const std::string& path) {
    SplicerCommentFile file;
    SplicerReadResult result;
    ReadCommentFile(CString::FromUtf8(path), file, result);
    return file.format;
}

// The p attributes and head elements of a compact file, as the writer makes them.
struct CompactContent {
    std::vector<std::string> p;
    std::vector<std::string> heads;  // "name=text"
};

CompactContent ReadCompactContent(const std::string& path) {
    CCompactSplicer file;
    EXPECT_EQ(file.OpenSourceXml(CString::FromUtf8(path)), 0);
    CompactContent content;
    for (size_t i = 0; i < file.m_SourceSubs.size() && i < file.m_SourceExtras.size(); ++i) {
        const ZobexSubEx& sub = file.m_SourceSubs[i];
        content.p.push_back((sub.playTime + CString(u",") + sub.style.mode + CString(u",") +
                             sub.style.fontsize + CString(u",") + sub.style.color + CString(u",") +
                             sub.times + file.m_SourceExtras[i].rest)
                                .ToUtf8());
    }
    for (const CompactHead& head : file.m_Heads)
        content.heads.push_back((head.name + CString(u"=") + head.text).ToUtf8());
    return content;
}

struct FormatCase {
    std::vector<std::string> args;  // the output is {tmp}/out.xml
    SplicerFormat written;
};

const FormatCase kFormatCases[] = {
    // Without --format: compact when the first input is compact, else the site format.
    {{"convert", "{data}/compact_four.xml"}, SplicerFormat::Compact},
    {{"convert", "{data}/site_five.xml"}, SplicerFormat::Site},
    {{"convert", "{data}/nico_three.xml"}, SplicerFormat::Site},
    {{"merge", "{data}/compact_four.xml", "{data}/site_five.xml"}, SplicerFormat::Compact},
    {{"merge", "{data}/site_five.xml", "{data}/compact_four.xml"}, SplicerFormat::Site},
    {{"filter", "{data}/compact_four.xml", "--before", "35"}, SplicerFormat::Compact},
    {{"shift", "{data}/compact_four.xml", "2"}, SplicerFormat::Compact},
    // --format both ways.
    {{"convert", "{data}/compact_four.xml", "--format", "site"}, SplicerFormat::Site},
    {{"convert", "{data}/nico_three.xml", "--format=compact"}, SplicerFormat::Compact},
    {{"merge", "{data}/site_five.xml", "{data}/compact_four.xml", "--format", "compact"},
     SplicerFormat::Compact},
    {{"merge", "{data}/compact_four.xml", "{data}/site_five.xml", "--format", "site"},
     SplicerFormat::Site},
    {{"filter", "{data}/site_five.xml", "--format", "compact", "--mode", "1"},
     SplicerFormat::Compact},
    {{"filter", "{data}/compact_four.xml", "--format", "site", "--mode", "1"}, SplicerFormat::Site},
    {{"shift", "{data}/site_five.xml", "1", "--format", "compact"}, SplicerFormat::Compact},
    {{"shift", "{data}/compact_four.xml", "1", "--format", "site"}, SplicerFormat::Site},
};

TEST_F(ToolTest, FormatOptionAndItsDefaultChooseTheOutputFormat) {
    for (const FormatCase& c : kFormatCases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "{tmp}/out.xml"});
        std::string trace;
        for (const std::string& arg : args) trace += arg + " ";
        SCOPED_TRACE(trace);
        const ToolResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(FormatOf(Scratch("out.xml")), c.written);
    }
}

TEST_F(ToolTest, ConvertingACompactFileToCompactChangesNoByte) {
    const std::string input = Fixture("../splicer/compact_round_trip.xml");
    const ToolResult result = Run({"convert", input, "-o", "{tmp}/out.xml"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadBytes(Scratch("out.xml")), ReadBytes(input));
}

TEST_F(ToolTest, MergeIntoCompactKeepsEachCommentsOwnFields) {
    // "red one" of site_five equals the compact file's first comment, so it is not added
    // again; the heads come from the first compact input.
    const ToolResult result =
        Run({"merge", "{data}/site_five.xml", "{data}/compact_four.xml", "{data}/nico_three.xml",
             "--format", "compact", "-o", "{tmp}/out.xml"});
    ASSERT_EQ(result.status, 0) << result.err;
    const CompactContent content = ReadCompactContent(Scratch("out.xml"));
    EXPECT_EQ(content.heads,
              (std::vector<std::string>{"chatserver=chat.example.com", "chatid=42"}));
    EXPECT_EQ(content.p, (std::vector<std::string>{
                             "1.5,1,25,16777215,2013-05-01 12:00:00,0,,0",
                             "10,1,25,16711680,2013-05-01 12:00:01,0,,0",
                             "12.25,4,18,255,2013-05-01 12:00:02,0,,0",
                             "60,5,36,16711680,2013-05-01 12:00:03,0,,0",
                             "99.9,1,25,16777215,2013-05-01 12:00:04,0,,0",
                             "20.5,4,18,255,1312863761,0,bb22,8",
                             "30,5,36,65280,1312863762,2,cc33,9,1,later",
                             "40,1,25,16777215,1312863763",
                             "12.3,5,36,16711680,1300000000,0,,0",
                             "0.5,3,25,16777215,1300000001,0,,0",
                             "100.0,4,18,255,1300000002,0,,0",
                         }));

    // With the compact file first, its version of "red one" is the one kept.
    ASSERT_EQ(
        Run({"merge", "{data}/compact_four.xml", "{data}/site_five.xml", "-o", "{tmp}/first.xml"})
            .status,
        0);
    const CompactContent first = ReadCompactContent(Scratch("first.xml"));
    ASSERT_EQ(first.p.size(), 8u);
    EXPECT_EQ(first.p[0], "10,1,25,16711680,2013-05-01 12:00:01,1,aa11,7");
    EXPECT_EQ(first.p[4], "1.5,1,25,16777215,2013-05-01 12:00:00,0,,0");
}

// The text with every occurrence of each row's first string replaced by its second.
std::string Replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [from, to] : rows) {
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// Elements, attributes, texts and XML comments the compact format does not model are written
// back exactly where they stood, also when a comment beside them is left out; merging a file
// with itself changes nothing.
TEST_F(ToolTest, CompactDataWithoutAModelIsKeptInPlace) {
    const std::string input = Fixture("compact_kept_data.xml");
    const std::string original = ReadBytes(input);
    const std::string second =
        "  <d p=\"2.5,5,25,255,1300000001,0,abcd1235,12\" "
        "raw=\"[1,&quot;x&gt;&quot;]\">second</d>\n";
    ASSERT_NE(original.find(second), std::string::npos);
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"convert", input}, original},
        {{"filter", input, "--not-contains", "second"}, Replaced(original, {{second, ""}})},
        {{"shift", input, "1"},
         Replaced(original, {{"\"1.5,", "\"2.50,"}, {"\"2.5,", "\"3.50,"}, {"\"3.5,", "\"4.50,"}})},
        {{"merge", input, input}, original},
        // A filter that needs the whole file (the document's path).
        {{"filter", input, "--not-contains", "second", "--merge-repeats", "10"},
         Replaced(original, {{second, ""}})},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "{tmp}/out.xml"});
        SCOPED_TRACE(args[0]);
        const ToolResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ReadBytes(Scratch("out.xml")), c.expected);
    }

    // Merged after another file, the heads stay before the comments they stood before.
    ASSERT_EQ(Run({"merge", "{data}/site_five.xml", input, "--format", "compact", "-o",
                   "{tmp}/after.xml"})
                  .status,
              0);
    const std::string merged = ReadBytes(Scratch("after.xml"));
    const std::string body = original.substr(original.find("  <chatserver>"));
    ASSERT_GE(merged.size(), body.size());
    EXPECT_EQ(merged.substr(merged.size() - body.size()), body);
}

// The site format's writer has a fixed shape: data it has no place for is named once per
// file on the standard error, whatever the command and the format written.
TEST_F(ToolTest, SiteDataTheWritersCannotHoldIsNamedOnce) {
    const std::string warning = Expand(
        "splicer: 警告：{data}/site_unwritable_data.xml：2 条弹幕带有无法写出的数据：元素 "
        "gift；属性 user、uid\n");
    const std::vector<std::vector<std::string>> commands = {
        {"convert", "{data}/site_unwritable_data.xml"},
        {"convert", "{data}/site_unwritable_data.xml", "--format", "compact"},
        {"filter", "{data}/site_unwritable_data.xml", "--not-contains", "plain"},
        {"shift", "{data}/site_unwritable_data.xml", "1"},
        {"merge", "{data}/site_five.xml", "{data}/site_unwritable_data.xml"},
    };
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0]);
        args.insert(args.end(), {"-o", "{tmp}/out.xml"});
        const ToolResult result = Run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, warning);
    }
    const ToolResult plain = Run({"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml"});
    EXPECT_EQ(plain.err, "");
}

TEST_F(ToolTest, InfoNamesTheCompactFormatAndCountsPools) {
    const ToolResult result = Run({"info", "{data}/compact_four.xml"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, Expand("文件：{data}/compact_four.xml\n"
                                 "格式：紧凑格式\n"
                                 "弹幕：4 条\n"
                                 "播放时间：最早 10 秒，最晚 40 秒\n"
                                 "模式：1 ×2，4 ×1，5 ×1\n"
                                 "字号：25 ×2，18 ×1，36 ×1\n"
                                 "颜色：16711680 (#FF0000) ×1，16777215 (#FFFFFF) ×1，"
                                 "255 (#0000FF) ×1，65280 (#00FF00) ×1\n"
                                 "弹幕池：（空） ×1，0 ×1，1 ×1，2 ×1\n"
                                 "读取：读完\n"));
}

}  // namespace
