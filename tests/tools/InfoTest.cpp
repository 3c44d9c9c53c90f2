// SPDX-License-Identifier: MIT
// info: the report of each file, in both formats, and of a file that broke off.
#include "ToolTest.h"
#include "tests/RealData.h"

namespace {

const char kSiteFiveReport[] =
    "文件：{data}/site_five.xml\n"
    "格式：站点格式\n"
    "弹幕：5 条\n"
    "播放时间：最早 1.5 秒，最晚 99.9 秒\n"
    "模式：1 ×3，4 ×1，5 ×1\n"
    "字号：25 ×3，18 ×1，36 ×1\n"
    "颜色：16711680 (#FF0000) ×2，16777215 (#FFFFFF) ×2，255 (#0000FF) ×1\n"
    "读取：读完\n";

const char kNicoThreeReport[] =
    "文件：{data}/nico_three.xml\n"
    "格式：Niconico\n"
    "弹幕：3 条\n"
    "播放时间：最早 0.5 秒，最晚 100.0 秒\n"
    "模式：3 ×1，4 ×1，5 ×1\n"
    "字号：1 ×1，2 ×1，3 ×1\n"
    "颜色：16711680 (#FF0000) ×1，16777215 (#FFFFFF) ×1，255 (#0000FF) ×1\n"
    "读取：读完\n";

TEST_F(ToolTest, InfoReportsEachFileInBothFormats) {
    const ToolResult result = Run({"info", "{data}/site_five.xml", "{data}/nico_three.xml"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, Expand(kSiteFiveReport) + "\n" + Expand(kNicoThreeReport));
}

TEST_F(ToolTest, InfoOfAFileWithoutCommentsSaysSo) {
    const ToolResult result = Run({"info", "{data}/no_comments.xml"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, Expand("文件：{data}/no_comments.xml\n"
                                 "格式：未知（没有弹幕）\n"
                                 "弹幕：0 条\n"
                                 "模式：无\n"
                                 "字号：无\n"
                                 "颜色：无\n"
                                 "读取：读完\n"));
    EXPECT_EQ(LineCount(result.err), 1u);
}

TEST_F(ToolTest, InfoTellsWhereAFileBrokeOff) {
    const std::string head = Expand(
        "文件：{data}/truncated_after_second_comment.xml\n"
        "格式：站点格式\n"
        "弹幕：2 条\n"
        "播放时间：最早 1 秒，最晚 2 秒\n"
        "模式：1 ×2\n"
        "字号：25 ×2\n"
        "颜色：255 (#0000FF) ×2\n"
        "读取：中途断开，在第 ");
    for (const bool allowPartial : {false, true}) {
        SCOPED_TRACE(allowPartial ? "allowed" : "not allowed");
        std::vector<std::string> args = {"info", "{data}/truncated_after_second_comment.xml",
                                         "{data}/site_five.xml"};
        if (allowPartial) args.push_back("--allow-partial");
        const ToolResult result = Run(args);
        // The report is there either way; only the status and the message's kind differ.
        EXPECT_EQ(result.status, allowPartial ? 0 : 1);
        EXPECT_EQ(result.out.rfind(head, 0), 0u) << result.out;
        EXPECT_NE(result.out.find(Expand(kSiteFiveReport)), std::string::npos);
        EXPECT_EQ(LineCount(result.err), 1u);
        EXPECT_EQ(result.err.find("警告") != std::string::npos, allowPartial) << result.err;
    }
}

TEST_F(ToolTest, InfoReadsRealNiconicoFiles) {
    REQUIRE_REAL_DATA();
    const ToolResult result = Run({"info", "{real}/nico_sm23726371.xml"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // 184 chat elements, three of them deleted comments written as empty-element tags, which
    // give no record.
    EXPECT_NE(result.out.find("格式：Niconico\n弹幕：181 条\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("读取：读完\n"), std::string::npos);
}

TEST_F(ToolTest, InfoGoesOnAfterAFileThatCannotBeRead) {
    const ToolResult result = Run({"info", "{tmp}/missing.xml", "{data}/site_five.xml"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, Expand(kSiteFiveReport));
    EXPECT_EQ(LineCount(result.err), 1u);
}

}  // namespace
