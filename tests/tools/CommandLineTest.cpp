// SPDX-License-Identifier: MIT
// Usage errors and help: exit status 2 with one line naming the problem, or the help text.
#include "ToolTest.h"

namespace {

struct UsageCase {
    std::vector<std::string> args;
    const char* reason;
};

const UsageCase kUsageErrors[] = {
    {{}, "缺少命令"},
    {{"frobnicate"}, "未知的命令“frobnicate”"},
    {{"convert", "{data}/site_five.xml"}, "缺少输出文件（-o OUT）"},
    {{"shift", "{data}/site_five.xml", "1", "b.xml", "-o", "{tmp}/out.xml"}, "多余的参数“b.xml”"},
    {{"merge", "{data}/site_five.xml", "-o", "{tmp}/out.xml"}, "缺少参数"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml"}, "缺少筛选条件"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--before", "ten"},
     "“--before”的值“ten”不是数"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--after=1,5"},
     "“--after”的值“1,5”不是数"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--color", "red"},
     "“--color”的值“red”不是十六进制颜色"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--contains"},
     "选项“--contains”缺少取值"},
    {{"shift", "{data}/site_five.xml", "-o", "{tmp}/out.xml"}, "缺少参数"},
    {{"shift", "{data}/site_five.xml", "3秒", "-o", "{tmp}/out.xml"}, "秒数“3秒”不是数"},
    // Numbers follow the decimal grammar and must fit a double.
    {{"shift", "{data}/site_five.xml", "1e400", "-o", "{tmp}/out.xml"}, "秒数“1e400”超出了"},
    {{"shift", "{data}/site_five.xml", "-1e400", "-o", "{tmp}/out.xml"}, "秒数“-1e400”超出了"},
    {{"shift", "{data}/site_five.xml", "inf", "-o", "{tmp}/out.xml"}, "秒数“inf”不是数"},
    {{"shift", "{data}/site_five.xml", "nan", "-o", "{tmp}/out.xml"}, "秒数“nan”不是数"},
    {{"shift", "{data}/site_five.xml", "0x10", "-o", "{tmp}/out.xml"}, "秒数“0x10”不是数"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--before", "1e999"},
     "“--before”的值“1e999”超出了"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--after", "infinity"},
     "“--after”的值“infinity”不是数"},
    {{"info", "{data}/site_five.xml", "-o", "{tmp}/out.xml"}, "info 不写文件，不能用“-o”"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--format", "xml"},
     "“--format”的值“xml”不是 site 或 compact"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--format=site", "--format=site"},
     "“--format”只能给一次"},
    {{"info", "{data}/site_five.xml", "--format", "site"}, "info 不写弹幕文件，不能用“--format”"},
    {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--format=compact"},
     "ass 不写弹幕文件，不能用“--format”"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--mode", "1"},
     "只有 filter、ass 和 play 能用“--mode”"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "-o", "{tmp}/out2.xml"},
     "“-o”只能给一次"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--verbose"},
     "未知的选项“--verbose”"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--trace=yes"},
     "选项“--trace”不带取值"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--regex", "a("},
     "“--regex”的值“a(”不是有效的正则表达式：missing ): a("},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--not-regex=[z-a]"},
     "“--not-regex”的值“[z-a]”不是有效的正则表达式："},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--longer-than", "ten"},
     "“--longer-than”的值“ten”不是 0 或更大的整数"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--merge-repeats", "-1"},
     "“--merge-repeats”的值“-1”不能小于 0"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--merge-repeats", "10s"},
     "“--merge-repeats”的值“10s”不是数"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--mode", "1", "--loose"},
     "“--loose”只能和“--merge-repeats”一起用"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--merge-repeats=1", "--loose=1"},
     "选项“--loose”不带取值"},
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--rules", "{data}/spam_rules.txt"},
     "只有 filter、ass 和 play 能用“--rules”"},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--rules"}, "选项“--rules”缺少取值"},
    {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--shift", "half"},
     "“--shift”的值“half”不是秒数"},
    {{"play"}, "缺少参数"},
    {{"play", "video.mp4", "-o", "{tmp}/out.ass"}, "play 不写文件，不能用“-o”"},
    {{"play", "video.mp4", "--script-setup=1"}, "选项“--script-setup”不带取值"},
    {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--script-setup"},
     "未知的选项“--script-setup”"},
};

TEST_F(ToolTest, UsageErrorsExitWithTwoAndOneLineNamingTheProblem) {
    for (const UsageCase& c : kUsageErrors) {
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        SCOPED_TRACE(joined);
        const ToolResult result = Run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(LineCount(result.err), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("splicer: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--help 查看用法"), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(Scratch("out.xml")));
    }
}

// A rule file that cannot be read is an input that fails (1); one with a bad line is a wrong
// condition (2). Either way nothing is written.
TEST_F(ToolTest, RuleFileProblemsNameTheFileAndTheLine) {
    struct Case {
        std::string rules;
        int status;
        std::string message;
    } const cases[] = {
        {"{data}/bad_rules.txt", 2,
         "splicer: 规则文件“{data}/bad_rules.txt”第 2 行有误，没有应用任何规则：“regex”的值“[”不是"
         "有效的正则表达式：missing ]: [\n"},
        {"{tmp}/missing.txt", 1,
         "splicer: 无法读取规则文件“{tmp}/missing.txt”：文件或文件夹不存在\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        for (const char* command : {"filter", "ass"}) {
            const ToolResult result =
                Run({command, "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--rules", c.rules});
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.err, Expand(c.message));
            EXPECT_FALSE(std::filesystem::exists(Scratch("out.xml")));
        }
    }
}

// A pattern of any length is quoted by its first 200 characters, RE2's reason too (it may
// repeat the pattern), and RE2 prints nothing of its own; one too long for RE2 to stay quiet
// is refused with the limit named.
TEST_F(ToolTest, LongPatternsGiveShortMessagesAndRe2StaysQuiet) {
    const std::string parens(100000, '(');
    std::string loops;
    for (int i = 0; i < 250000; ++i) loops += "(|)";
    WriteBytes(Scratch("loops.txt"), "regex " + loops + "\n");
    const struct {
        const char* name;
        std::vector<std::string> condition;
        std::string reason;
    } cases[] = {
        {"on the command line",
         {"--regex", parens},
         "“--regex”的值“" + parens.substr(0, 200) + "…”不是有效的正则表达式：missing ): " +
             parens.substr(0, 200 - std::string("missing ): ").size()) + "…"},
        {"in a rule file",
         {"--rules", "{tmp}/loops.txt"},
         "“regex”的值“" + loops.substr(0, 200) +
             "…”不是有效的正则表达式：长于 131072 字节，无法使用"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml"};
        args.insert(args.end(), c.condition.begin(), c.condition.end());
        const ToolResult result = Run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(LineCount(result.err), 1u) << result.err.substr(0, 1000);
        EXPECT_LT(result.err.size(), 1000u);
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err.substr(0, 1000);
        EXPECT_FALSE(std::filesystem::exists(Scratch("out.xml")));
    }
}

struct HelpCase {
    std::vector<std::string> args;
    const char* firstLine;
    const char* mentions;
};

const HelpCase kHelpCases[] = {
    {{"--help"}, "用法：splicer [选项] 命令 参数...", "merge FIRST OTHER... -o OUT"},
    {{"-h"}, "用法：splicer [选项] 命令 参数...", "--allow-partial"},
    {{"info", "--help"}, "用法：splicer info FILE... [--allow-partial] [--trace]", "中途断开"},
    {{"convert", "--help"},
     "用法：splicer convert IN... -o OUT [--format site|compact] [--allow-partial] [--trace]",
     "紧凑格式"},
    {{"merge", "--help"},
     "用法：splicer merge FIRST OTHER... -o OUT [--format site|compact] [--allow-partial] "
     "[--trace]",
     "FIRST"},
    {{"filter", "--help"},
     "用法：splicer filter IN -o OUT CONDITION... [--format site|compact] [--allow-partial] "
     "[--trace]",
     "--not-contains WORDS"},
    // Every condition of the table has its line, the new ones after the first six.
    {{"filter", "--help"},
     "用法：splicer filter IN -o OUT CONDITION... [--format site|compact] [--allow-partial] "
     "[--trace]",
     "  --regex PATTERN       内容某处匹配正则表达式 PATTERN"},
    {{"filter", "--help"},
     "用法：splicer filter IN -o OUT CONDITION... [--format site|compact] [--allow-partial] "
     "[--trace]",
     "  --longer-than N       内容的字数多于 N"},
    {{"filter", "--help"},
     "用法：splicer filter IN -o OUT CONDITION... [--format site|compact] [--allow-partial] "
     "[--trace]",
     "  --rules FILE"},
    {{"shift", "--help"},
     "用法：splicer shift IN SECONDS -o OUT [--format site|compact] [--allow-partial] [--trace]",
     "小数位数"},
    // Help wins over whatever else is wrong on the line.
    {{"filter", "--bogus", "--help"},
     "用法：splicer filter IN -o OUT CONDITION... [--format site|compact] [--allow-partial] "
     "[--trace]",
     "--after"},
};

TEST_F(ToolTest, HelpGoesToStandardOutputWithStatusZero) {
    for (const HelpCase& c : kHelpCases) {
        SCOPED_TRACE(c.firstLine);
        const ToolResult result = Run(c.args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')), c.firstLine);
        EXPECT_NE(result.out.find(c.mentions), std::string::npos) << result.out;
    }
}

}  // namespace
