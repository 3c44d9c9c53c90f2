// SPDX-License-Identifier: MIT
// Rule files: reading good and bad ones, writing a chain and reading it back, and applying
// and saving them through the document's commands.
#include <fstream>

#include "DocumentTest.h"
#include "document/RuleFile.h"
#include "res/CommandIds.h"

namespace {

// The steps as their rule lines, to compare readably.
std::vector<std::string> Lines(const std::vector<QueryStep>& steps) {
    std::vector<std::string> lines;
    for (const QueryStep& step : steps) lines.push_back(RuleLineOf(step));
    return lines;
}

std::string ReadText(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(RuleFile, GoodFileGivesItsRulesInOrder) {
    std::vector<QueryStep> steps;
    CString message;
    ASSERT_EQ(ReadRuleFile(Fixture("rules_good.txt"), steps, message), RuleFileStatus::Read)
        << message.ToUtf8();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].condition, QueryCondition::NotContains);
    EXPECT_EQ(steps[0].value.ToUtf8(), "广告 http");
    // Blanks and the carriage return at the end of a line are not part of the value.
    EXPECT_EQ(steps[1].condition, QueryCondition::NotMatchesRegex);
    EXPECT_EQ(steps[1].value.ToUtf8(), "^w{5,}$");
    EXPECT_EQ(steps[2].kind, QueryStep::Kind::MergeRepeats);
    EXPECT_EQ(steps[2].seconds, 10);
    EXPECT_TRUE(steps[2].loose);
    EXPECT_EQ(steps[3].condition, QueryCondition::LongerThan);
    EXPECT_EQ(steps[3].value.ToUtf8(), "2");
    // "#" starts a comment only at the start of a line.
    EXPECT_EQ(steps[4].condition, QueryCondition::ColorIs);
    EXPECT_EQ(steps[4].value.ToUtf8(), "#FFFFFF");
}

TEST(RuleFile, TextsWithoutRulesGiveNone) {
    for (const char* text : {"", "\xEF\xBB\xBF", "\n\n", "# a\n  # b\r\n\t\n"}) {
        SCOPED_TRACE(text);
        std::vector<QueryStep> steps = {QueryStep()};
        RuleProblem problem;
        EXPECT_TRUE(ParseRules(text, steps, problem));
        EXPECT_TRUE(steps.empty());
    }
}

TEST(RuleFile, BadLineGivesItsNumberAndReasonAndNoRules) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    } const cases[] = {
        {"mode 1\nnot-contians 广告\n", 2,
         "“not-contians”不是规则（规则以这些词开头：contains、not-contains、mode、color、"
         "before、after、regex、not-regex、longer-than、merge-repeats）"},
        {"# x\n\ncolor red\n", 3, "“color”的值“red”不是十六进制颜色（例如 FF0000 或 #FF0000）"},
        {"before 1,5", 1, "“before”的值“1,5”不是数"},
        {"regex (a", 1, "“regex”的值“(a”不是有效的正则表达式：missing ): (a"},
        {"longer-than -1", 1, "“longer-than”的值“-1”不是 0 或更大的整数"},
        {"longer-than 3000000000", 1, "“longer-than”的值“3000000000”不是 0 或更大的整数"},
        {"merge-repeats -5", 1, "“merge-repeats”的值“-5”不能小于 0"},
        {"merge-repeats", 1, "“merge-repeats”的值“”不是数"},
        {"merge-repeats 10 strict", 1, "“merge-repeats”的秒数后面只能是“loose”，不能是“strict”"},
        {"mode 1\ncontains \xE5\xB9\n", 2, "这一行不是 UTF-8 文本"},
        {"--contains a", 1,
         "“--contains”不是规则（规则以这些词开头：contains、not-contains、mode、color、before、"
         "after、regex、not-regex、longer-than、merge-repeats）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<QueryStep> steps;
        RuleProblem problem;
        EXPECT_FALSE(ParseRules(c.text, steps, problem));
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(problem.line, c.line);
        EXPECT_EQ(problem.reason.ToUtf8(), c.reason);
    }
}

TEST(RuleFile, BadFileMessageNamesFileAndLine) {
    std::vector<QueryStep> steps;
    CString message;
    EXPECT_EQ(ReadRuleFile(Fixture("rules_bad_line.txt"), steps, message), RuleFileStatus::BadLine);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(message.ToUtf8(),
              "规则文件“" + Fixture("rules_bad_line.txt").ToUtf8() +
                  "”第 3 行有误，没有应用任何规则：“not-contians”不是规则"
                  "（规则以这些词开头：contains、not-contains、mode、color、"
                  "before、after、regex、not-regex、longer-than、merge-repeats）");
    EXPECT_EQ(ReadRuleFile(Fixture("no_such_rules.txt"), steps, message),
              RuleFileStatus::Unreadable);
    EXPECT_EQ(message.ToUtf8(), "无法读取规则文件“" + Fixture("no_such_rules.txt").ToUtf8() +
                                    "”：文件或文件夹不存在");
}

TEST(RuleFile, EveryStepReadsBackAsWritten) {
    const std::vector<QueryStep> steps = {
        QueryStep::Condition(QueryCondition::Contains, u"你好\u3000world"),
        QueryStep::Condition(QueryCondition::NotContains, u"广告 http"),
        QueryStep::Condition(QueryCondition::ModeIs, u""),
        QueryStep::Condition(QueryCondition::ColorIs, u"#ff0000"),
        QueryStep::Condition(QueryCondition::EarlierThan, u"-1.5"),
        QueryStep::Condition(QueryCondition::LaterThan, u"1e3"),
        QueryStep::Condition(QueryCondition::MatchesRegex, u"^w{5,}$ #"),
        QueryStep::Condition(QueryCondition::NotMatchesRegex, u"(?i)^[ｗw]+$"),
        QueryStep::Condition(QueryCondition::LongerThan, u"20"),
        QueryStep::MergeRepeats(10, false),
        QueryStep::MergeRepeats(0.25, true),
    };
    std::string text;
    for (const QueryStep& step : steps) {
        EXPECT_TRUE(CheckRuleStep(step).IsEmpty()) << CheckRuleStep(step).ToUtf8();
        text += RuleLineOf(step) + "\n";
    }
    std::vector<QueryStep> read;
    RuleProblem problem;
    ASSERT_TRUE(ParseRules(text, read, problem)) << problem.line << problem.reason.ToUtf8();
    EXPECT_EQ(Lines(read), Lines(steps));
    ASSERT_EQ(read.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].kind, steps[i].kind);
        EXPECT_EQ(read[i].condition, steps[i].condition);
        EXPECT_EQ(read[i].value, steps[i].value);
        EXPECT_EQ(read[i].seconds, steps[i].seconds);
        EXPECT_EQ(read[i].loose, steps[i].loose);
    }
}

TEST(RuleFile, StepsThatWouldNotReadBackAreRefused) {
    struct Case {
        QueryStep step;
        const char* reason;
    } const cases[] = {
        {QueryStep::Condition(QueryCondition::ColorIs, u"red#FF0000"),
         "(字幕颜色为：\"red#FF0000\")不能写成规则：“color”的值“red#FF0000”不是十六进制颜色（例如 "
         "FF0000 或 #FF0000）"},
        {QueryStep::Condition(QueryCondition::EarlierThan, u"abc"),
         "(显示时间早于：\"abc\")不能写成规则：“before”的值“abc”不是数"},
        {QueryStep::Condition(QueryCondition::ModeIs, u" 5"),
         "(字幕显示模式为：\" 5\")的值以空格或制表符开头或结尾，规则文件里读回来会不一样"},
        {QueryStep::Condition(QueryCondition::MatchesRegex, u"a\nb"),
         "(匹配正则表达式：\"a\nb\")的值里有换行，规则文件的一行放不下"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(CheckRuleStep(c.step).ToUtf8(), c.reason);
    }
    // Spaces at the ends of words change no result, so they are left out instead.
    EXPECT_EQ(RuleLineOf(QueryStep::Condition(QueryCondition::Contains, u"  a b ")),
              "contains a b");
    EXPECT_EQ(RuleLineOf(QueryStep::Condition(QueryCondition::Contains, u"   ")), "contains");
}

using RuleFileDocTest = DocumentTest;

TEST_F(RuleFileDocTest, ApplyingRunsEachRuleAsAnUndoableEntry) {
    LoadRecords({MakeSub(u"0", u"wwwww"), MakeSub(u"1", u"前方高能"), MakeSub(u"2", u"广告"),
                 MakeSub(u"3", u"前方高能"), MakeSub(u"4", u"好"), MakeSub(u"20", u"前方高能"),
                 MakeSub(u"21", u"来了来了", u"255")});
    window.openAnswers.push_back(Fixture("rules_good.txt"));
    doc.OnCmdMsg(ID_APPLY_RULE_FILE, NOTIFY_COMMAND);

    ASSERT_EQ(window.openRuns.size(), 1u);
    EXPECT_EQ(window.openRuns[0].filter, u"Rule Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(ShownMessages(), (std::vector<std::u16string>{u"前方高能", u"前方高能"}));
    EXPECT_EQ(doc.m_ResultHistory.size(), 6u);
    EXPECT_EQ(
        window.CaptionBar(),
        u"以下结果的查询条件为：(不包含如下字句：\"广告 http\")\r\n"
        u"并且(不匹配正则表达式：\"^w{5,}$\")\r\n并且(合并 10 秒内的重复弹幕，不分大小写和全半角)"
        u"\r\n并且(字数多于：\"2\")\r\n并且(字幕颜色为：\"#FFFFFF\")");
    // Each rule is a step of its own.
    doc.OnEditUndo();
    EXPECT_EQ(ShownMessages(),
              (std::vector<std::u16string>{u"前方高能", u"前方高能", u"来了来了"}));
}

TEST_F(RuleFileDocTest, BadLineIsShownAndNothingApplies) {
    LoadNumbered(4);
    const int updates = view.updates;
    window.openAnswers.push_back(Fixture("rules_bad_line.txt"));
    doc.OnApplyRuleFile();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(CString(window.messages[0].text).ToUtf8().find("第 3 行有误"), std::string::npos);
    EXPECT_EQ(window.messages[0].type, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(doc.m_Results.size(), 4u);
    EXPECT_EQ(view.updates, updates);
}

TEST_F(RuleFileDocTest, EmptyRuleFileAddsNoEntry) {
    LoadNumbered(3);
    window.openAnswers.push_back(Fixture("rules_only_comments.txt"));
    doc.OnApplyRuleFile();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(doc.m_Results.size(), 3u);
}

TEST_F(RuleFileDocTest, SavedChainReappliesToTheSameResult) {
    LoadRecords({MakeSub(u"0", u"wwwww"), MakeSub(u"1", u"前方高能"), MakeSub(u"2", u"前方高能"),
                 MakeSub(u"30", u"广告", u"255", u"25", u"5")});
    window.SetQuery(static_cast<int>(QueryCondition::ColorIs), u"ffffff");
    doc.OnQuery();  // starts the chain: the entries before it are not part of it
    window.SetQuery(static_cast<int>(QueryCondition::NotMatchesRegex), u"^w+$");
    doc.ApplyQuery();
    doc.MergeRepeats(5, false);
    const std::vector<int> results = doc.m_Results;
    ASSERT_EQ(results, (std::vector<int>{1}));

    const CString path = Scratch("chain.txt");
    window.saveAnswers.push_back(path);
    doc.OnCmdMsg(ID_SAVE_QUERY_AS_RULES, NOTIFY_COMMAND);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(ReadText(path),
              "# Siftwell 查询规则：每行一条，依次应用\ncolor ffffff\nnot-regex ^w+$\n"
              "merge-repeats 5\n");

    doc.OnViewAllSubs();
    window.openAnswers.push_back(path);
    doc.OnApplyRuleFile();
    EXPECT_EQ(doc.m_Results, results);
}

TEST_F(RuleFileDocTest, ChainThatNoRuleFileHoldsWritesNothing) {
    LoadNumbered(3);
    window.SetQuery(static_cast<int>(QueryCondition::ColorIs), u"red#FF0000");
    doc.ApplyQuery();
    const CString path = Scratch("chain.txt");
    window.saveAnswers.push_back(path);
    doc.OnSaveQueryAsRules();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(CString(window.messages[0].text).ToUtf8(),
              "无法保存规则文件“" + path.ToUtf8() +
                  "”：(字幕颜色为：\"red#FF0000\")不能写成规则：“color”的值“red#FF0000”不是十六进制"
                  "颜色（例如 FF0000 或 #FF0000）");
    EXPECT_FALSE(std::filesystem::exists(path.ToUtf8()));
}

TEST_F(RuleFileDocTest, SaveIntoMissingFolderIsShown) {
    LoadNumbered(3);
    const CString path = Scratch("missing/chain.txt");
    window.saveAnswers.push_back(path);
    doc.OnSaveQueryAsRules();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(CString(window.messages[0].text).ToUtf8().rfind("无法保存文件“" + path.ToUtf8(), 0),
              0u)
        << CString(window.messages[0].text).ToUtf8();
}
