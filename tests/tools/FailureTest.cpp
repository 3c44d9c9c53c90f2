// SPDX-License-Identifier: MIT
// Inputs that cannot be read and outputs that cannot be written: exit status 1, one line
// naming the file and the reason, and no output file, or the old one untouched. Files that
// broke off or hold no comment.
#include <set>

#include "ToolTest.h"

namespace {

struct FailureCase {
    std::vector<std::string> args;
    const char* message;  // expanded like the arguments
};

const FailureCase kFailures[] = {
    {{"info", "{tmp}/missing.xml"},
     "splicer: 无法打开文件“{tmp}/missing.xml”：文件或文件夹不存在\n"},
    {{"convert", "{data}/not_xml.txt", "-o", "{tmp}/out.xml"},
     "splicer: "
     "无法读取文件“{data}/not_xml.txt”：这不是已知格式的弹幕文件。能读的格式有：站点格式、"},
    {{"convert", "{data}/truncated_after_second_comment.xml", "-o", "{tmp}/out.xml"},
     "splicer: 文件“{data}/truncated_after_second_comment.xml”没有读完（"},
    {{"filter", "{data}/truncated_after_second_comment.xml", "-o", "{tmp}/out.xml", "--mode", "1"},
     "加上 --allow-partial 可照样使用已读到的弹幕。\n"},
    // A root of no known format, an empty file and text that is not UTF-8 are errors of
    // their own; --allow-partial would not help, so it is not suggested.
    {{"convert", "{data}/ttml_root.xml", "-o", "{tmp}/out.xml"},
     "splicer: 无法读取文件“{data}/ttml_root.xml”：根元素是“tt”，这不是已知格式的弹幕文件。能读的"},
    {{"merge", "{data}/site_five.xml", "{data}/ttml_root.xml", "-o", "{tmp}/out.xml"},
     "根元素是“tt”"},
    {{"info", "{data}/empty.xml"},
     "splicer: 无法读取文件“{data}/empty.xml”：文件是空的（0 字节）。\n"},
    {{"convert", "{data}/latin1_message.xml", "-o", "{tmp}/out.xml"},
     "splicer: 无法读取文件“{data}/latin1_message.xml”：文件不是 UTF-8 编码（第 3 行第 78 "
     "列），也没有声明可以转换的其他编码。\n"},
    {{"merge", "{data}/site_five.xml", "{tmp}/missing.xml", "-o", "{tmp}/out.xml"},
     "splicer: 无法打开文件“{tmp}/missing.xml”：文件或文件夹不存在\n"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/no/such/folder/out.xml"},
     "splicer: 无法保存文件“{tmp}/no/such/folder/out.xml”：文件所在的文件夹不存在（建立新文件时"
     "出错）\n"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/newname/"},
     "splicer: 无法保存文件“{tmp}/newname/”：文件所在的文件夹不存在（建立新文件时出错）\n"},
    {{"info", "{tmp}/miss\xE9.xml"},
     "splicer: 无法打开文件“{tmp}/miss\\xE9.xml”：文件或文件夹不存在\n"},
    {{"shift", "{data}/site_five.xml", "1", "-o", "{tmp}/"},
     "splicer: 无法保存文件“{tmp}/”：这是一个文件夹，不是文件（建立新文件时出错）\n"},
    // Line breaks and other control characters of a name stay on the message's one line.
    {{"info", "{tmp}/two\nlines.xml"},
     "splicer: 无法打开文件“{tmp}/two\\nlines.xml”：文件或文件夹不存在\n"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/no\r\x1B[2Kfolder/out.xml"},
     "splicer: 无法保存文件“{tmp}/no\\r\\x1B[2Kfolder/out.xml”：文件所在的文件夹不存在"},
    {{"ass", "{data}/site_five.xml", "-o", "{tmp}/no\nfolder/out.ass"},
     "splicer: 无法写出字幕文件“{tmp}/no\\nfolder/out.ass”：建立新文件时出错（文件或文件夹不存"
     "在）\n"},
    {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", "{tmp}/bad\ncfg"},
     "splicer: 无法读取配置文件“{tmp}/bad\\ncfg”："},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--rules", "{tmp}/r\n.txt"},
     "splicer: 无法读取规则文件“{tmp}/r\\n.txt”：文件或文件夹不存在\n"},
};

TEST_F(ToolTest, FailuresExitWithOneAndOneLineNamingFileAndReason) {
    for (const FailureCase& c : kFailures) {
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        SCOPED_TRACE(joined);
        const ToolResult result = Run(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(LineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find(Expand(c.message)), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(Scratch("out.xml")));
        EXPECT_FALSE(std::filesystem::exists(Scratch("no")));
    }
}

// A file of an unknown format converted onto itself stays as it was.
TEST_F(ToolTest, UnknownFormatConvertedOntoItselfIsKept) {
    const std::string path = Scratch("b.xml");
    const std::string bytes = ReadBytes(Fixture("ttml_root.xml"));
    { std::ofstream(path, std::ios::binary) << bytes; }
    const ToolResult result = Run({"convert", path, "-o", path});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(ToolTest, FailedRunLeavesTheOldOutputAndNoScratchFiles) {
    { std::ofstream(Scratch("out.xml")) << "old"; }
    const std::vector<std::vector<std::string>> failing = {
        {"convert", "{data}/truncated_after_second_comment.xml", "-o", "{tmp}/out.xml"},
        {"merge", "{data}/site_five.xml", "{data}/not_xml.txt", "-o", "{tmp}/out.xml"},
    };
    for (const std::vector<std::string>& args : failing) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(Run(args).status, 1);
        EXPECT_EQ(ReadBytes(Scratch("out.xml")), "old");
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch(""))) {
            EXPECT_EQ(entry.path().filename(), "out.xml");
            ++files;
        }
        EXPECT_EQ(files, 1u);
    }
}

// A loop of links and a closed pipe are named in the messages' own words.
TEST_F(ToolTest, LinkLoopAndClosedPipeAreNamedInWords) {
    std::filesystem::create_symlink("loop.xml", Scratch("loop.xml"));
    const ToolResult loop = Run({"convert", "{data}/site_five.xml", "-o", "{tmp}/loop.xml"});
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err, Expand("splicer: 无法保存文件“{tmp}/loop.xml”：符号链接的层数太多，也许绕成"
                               "了环（建立新文件时出错）\n"));

    // Standard output is a pipe whose reading end is closed before the tool starts.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const std::string errPath = Scratch("pipe.err");
    std::string program = SPLICER_CLI, command = "convert", input = Fixture("site_five.xml"),
                dash = "-o", to = "-";
    char* argv[] = {program.data(), command.data(), input.data(), dash.data(), to.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, SPLICER_CLI, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadBytes(errPath), "splicer: 无法写到标准输出：管道的另一端已经关闭\n");
}

// Memory that runs out, in the reading or after it, ends the run with a line that names the
// file and says so, exit status 1, and nothing left behind.
TEST_F(ToolTest, OutOfMemoryIsReportedAndLeavesNothing) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    // One comment of 100 million characters: reading it needs far more than the 200 MB the
    // tool may use, which it needs no more than a quarter of to start.
    {
        std::ofstream big(Scratch("big.xml"), std::ios::binary);
        big << "<i><d p=\"1,1,25,16777215,0,0,0,0\">" << std::string(100'000'000, 'x')
            << "</d></i>";
    }
    m_memoryLimitKiB = 200 * 1024;
    const std::vector<std::vector<std::string>> runs = {
        {"info", "{tmp}/big.xml"},
        {"convert", "{tmp}/big.xml", "-o", "{tmp}/out.xml"},
        {"filter", "{tmp}/big.xml", "-o", "{tmp}/out.xml", "--merge-repeats", "1"},
        {"merge", "{tmp}/big.xml", "{tmp}/big.xml", "-o", "{tmp}/out.xml"},
        {"ass", "{tmp}/big.xml", "-o", "{tmp}/out.ass"},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[0]);
        const ToolResult result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(LineCount(result.err), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("splicer: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find("内存不足"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("“" + Scratch("")), std::string::npos) << result.err;
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch("")))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"big.xml"});
    }
}

TEST_F(ToolTest, FullDeviceIsAWriteFailureForFilesAndStandardOutput) {
    if (!HaveFullDevice()) GTEST_SKIP() << "no /dev/full";
    const ToolResult toFile = Run({"convert", "{data}/site_five.xml", "-o", "/dev/full"});
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.err, "splicer: 无法保存文件“/dev/full”：磁盘空间不足（写入时出错）\n");

    const ToolResult toOutput = Run({"convert", "{data}/site_five.xml", "-o", "-"}, "/dev/full");
    EXPECT_EQ(toOutput.status, 1);
    EXPECT_EQ(toOutput.err, "splicer: 无法写到标准输出：磁盘空间不足\n");

    const ToolResult info = Run({"info", "{data}/site_five.xml"}, "/dev/full");
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.err, "splicer: 无法写到标准输出：磁盘空间不足\n");
    EXPECT_TRUE(HaveFullDevice());
}

TEST_F(ToolTest, AllowPartialUsesTheCommentsBeforeTheBreakWithAWarning) {
    const ToolResult result = Run({"convert", "{data}/truncated_after_second_comment.xml",
                                   "--allow-partial", "-o", "{tmp}/out.xml"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(LineCount(result.err), 1u);
    EXPECT_EQ(result.err.rfind(Expand("splicer: 警告：文件“{data}/truncated_after_second_"
                                      "comment.xml”没有读完（"),
                               0),
              0u)
        << result.err;
    const std::vector<ZobexSubEx> written = ReadSite(Scratch("out.xml"));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].message, CString(u"one"));
    EXPECT_EQ(written[1].message, CString(u"two"));
}

TEST_F(ToolTest, FileWithoutCommentsGivesAWarningAndAnEmptyOutput) {
    const ToolResult result = Run({"convert", "{data}/no_comments.xml", "-o", "{tmp}/out.xml"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.err,
        Expand("splicer: 警告：文件“{data}/no_comments.xml”中没有读到任何弹幕：文件里没有弹幕。"
               "\n"));
    EXPECT_TRUE(ReadSite(Scratch("out.xml")).empty());
    EXPECT_NE(ReadBytes(Scratch("out.xml")).find("<information"), std::string::npos);
}

}  // namespace
