// SPDX-License-Identifier: MIT
// The conditions' predicates, Query and Continue Query, and the condition chain in the caption
// bar.
#include "DocumentTest.h"
#include "document/ConditionTexts.h"
#include "document/QueryMatcher.h"
#include "document/QueryPredicates.h"
#include "res/CommandIds.h"

namespace {

// A message of n letters a followed by a b: a pattern like (a+)+$ takes exponential time on it
// in a backtracking engine.
SubItem BacktrackingTrap(int n) {
    SubItem sub = MakeSub(u"1");
    sub.message = CString(std::u16string(static_cast<size_t>(n), u'a') + u"b");
    return sub;
}

}  // namespace

TEST(QueryPredicates, AnswerAsTheConditionsSay) {
    using enum QueryCondition;
    struct Case {
        const char* name;
        QueryCondition condition;
        SubItem sub;
        const char16_t* value;
        bool expected;
    } const cases[] = {
        {"contains first word", Contains, MakeSub(u"1", u"说你好"), u"你好\u3000world", true},
        {"contains second word", Contains, MakeSub(u"1", u"hello world"), u"你好\u3000world", true},
        {"contains neither", Contains, MakeSub(u"1", u"hello"), u"你好\u3000world", false},
        {"runs of separators", Contains, MakeSub(u"1", u"b"), u" \u3000 a  \u3000b ", true},
        {"tab does not separate", Contains, MakeSub(u"1", u"a"), u"a\tb", false},
        {"case-sensitive", Contains, MakeSub(u"1", u"ABC"), u"abc", false},
        {"empty value", Contains, MakeSub(u"1", u"abc"), u"", false},
        {"only separators", Contains, MakeSub(u"1", u"a b"), u" \u3000 ", false},
        {"not contains", NotContains, MakeSub(u"1", u"abc"), u"x b", false},
        {"not contains none", NotContains, MakeSub(u"1", u"abc"), u"x y", true},
        {"not contains empty", NotContains, MakeSub(u"1", u"abc"), u"", true},
        {"mode equal", ModeIs, MakeSub(u"1", u"", u"0", u"25", u"5"), u"5", true},
        {"mode no number parsing", ModeIs, MakeSub(u"1", u"", u"0", u"25", u"05"), u"5", false},
        {"mode no trimming", ModeIs, MakeSub(u"1", u"", u"0", u"25", u" 5"), u"5", false},
        {"mode empty", ModeIs, MakeSub(u"1", u"", u"0", u"25", u""), u"", true},
        {"colour #ffffff", ColorIs, MakeSub(u"1", u"", u"16777215"), u"#ffffff", true},
        {"colour FFFFFF", ColorIs, MakeSub(u"1", u"", u"16777215"), u"FFFFFF", true},
        {"colour 0xFFFFFF", ColorIs, MakeSub(u"1", u"", u"16777215"), u"0xFFFFFF", true},
        {"colour text before #", ColorIs, MakeSub(u"1", u"", u"16711680"), u"red#FF0000", true},
        {"colour other", ColorIs, MakeSub(u"1", u"", u"16711680"), u"#ffffff", false},
        {"colour empty value, colour 0", ColorIs, MakeSub(u"1", u"", u"0"), u"", true},
        {"colour empty value, no number", ColorIs, MakeSub(u"1", u"", u"white"), u"", true},
        {"colour empty value, red", ColorIs, MakeSub(u"1", u"", u"16711680"), u"", false},
        {"earlier at bound", EarlierThan, MakeSub(u"10.0"), u"10", true},
        {"earlier below", EarlierThan, MakeSub(u"9.5"), u"10", true},
        {"earlier above", EarlierThan, MakeSub(u"10.01"), u"10", false},
        {"earlier no number", EarlierThan, MakeSub(u"x"), u"0", true},
        {"later at bound", LaterThan, MakeSub(u"10.0"), u"10", true},
        {"later below", LaterThan, MakeSub(u"9.5"), u"10", false},
        {"later value no number", LaterThan, MakeSub(u"0.1"), u"abc", true},
        // Play times and values are decimal only: hexadecimal, inf and nan read as 0.
        {"earlier hex play time", EarlierThan, MakeSub(u"0x10"), u"1", true},
        {"earlier inf play time", EarlierThan, MakeSub(u"inf"), u"1", true},
        {"later nan play time", LaterThan, MakeSub(u"nan"), u"0", true},
        {"later inf value", LaterThan, MakeSub(u"5"), u"inf", true},
        {"earlier overflow is largest", EarlierThan, MakeSub(u"1e400"), u"1e300", false},
        // Regular expressions match anywhere in the message, case-sensitively, over code
        // points (the message is matched as UTF-8).
        {"regex whole", MatchesRegex, MakeSub(u"1", u"wwwww"), u"^w{5,}$", true},
        {"regex too short", MatchesRegex, MakeSub(u"1", u"wwww"), u"^w{5,}$", false},
        {"regex anywhere", MatchesRegex, MakeSub(u"1", u"前方高能预警"), u"高能", true},
        {"regex case-sensitive", MatchesRegex, MakeSub(u"1", u"ABC"), u"abc", false},
        {"regex case flag", MatchesRegex, MakeSub(u"1", u"ABC"), u"(?i)abc", true},
        {"regex dot is a character", MatchesRegex, MakeSub(u"1", u"你好"), u"^..$", true},
        {"regex dot outside BMP", MatchesRegex, MakeSub(u"1", u"😀"), u"^.$", true},
        {"regex Han class", MatchesRegex, MakeSub(u"1", u"abc"), u"\\p{Han}", false},
        {"regex Han class matches", MatchesRegex, MakeSub(u"1", u"ww弹幕"), u"\\p{Han}", true},
        {"regex empty pattern", MatchesRegex, MakeSub(u"1", u""), u"", true},
        {"regex backtracking trap", MatchesRegex, BacktrackingTrap(100000), u"(a+)+$", false},
        {"not regex", NotMatchesRegex, MakeSub(u"1", u"wwwww"), u"^w{5,}$", false},
        {"not regex no match", NotMatchesRegex, MakeSub(u"1", u"草"), u"^w{5,}$", true},
        {"not regex backtracking trap", NotMatchesRegex, BacktrackingTrap(100000), u"(a+)+$", true},
        // Length counts code points: a character outside the BMP is one, not two.
        {"longer", LongerThan, MakeSub(u"1", u"abc"), u"2", true},
        {"longer bound excluded", LongerThan, MakeSub(u"1", u"abc"), u"3", false},
        {"longer Chinese", LongerThan, MakeSub(u"1", u"前方高能"), u"3", true},
        {"longer surrogate pairs", LongerThan, MakeSub(u"1", u"😀😀"), u"2", false},
        {"longer surrogate pairs below", LongerThan, MakeSub(u"1", u"😀😀"), u"1", true},
        {"longer no number reads 0", LongerThan, MakeSub(u"1", u"a"), u"many", true},
        {"longer empty message", LongerThan, MakeSub(u"1", u""), u"0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString problem;
        const std::optional<QueryMatcher> matcher =
            QueryMatcher::Make(c.condition, c.value, problem);
        ASSERT_TRUE(matcher) << problem.ToUtf8();
        EXPECT_EQ(matcher->Matches(c.sub), c.expected);
    }
}

TEST(QueryPredicates, InvalidPatternNamesThePatternAndTheReason) {
    for (QueryCondition condition :
         {QueryCondition::MatchesRegex, QueryCondition::NotMatchesRegex}) {
        CString problem;
        EXPECT_FALSE(QueryMatcher::Make(condition, u"(前方", problem));
        EXPECT_EQ(problem.ToUtf8(), "正则表达式“(前方”有误：missing ): (前方");
    }
}

// A long pattern is quoted by its first 200 characters (a pair counts as one), RE2's reason
// likewise.
TEST(QueryPredicates, LongInvalidPatternIsQuotedShort) {
    std::u16string pattern;
    for (int i = 0; i < 5000; ++i) pattern += u"(😀";
    CString problem;
    EXPECT_FALSE(QueryMatcher::Make(QueryCondition::MatchesRegex, CString(pattern), problem));
    std::string quoted;
    for (int i = 0; i < 100; ++i) quoted += "(😀";
    const std::string reason = "missing ): " + quoted.substr(0, 189 / 2 * 5) + "(…";
    EXPECT_EQ(problem.ToUtf8(), "正则表达式“" + quoted + "…”有误：" + reason);
}

TEST(QueryPredicates, CodePointCountTakesPairsAsOne) {
    EXPECT_EQ(CodePointCount(u""), 0);
    EXPECT_EQ(CodePointCount(u"a😀b"), 3);
    // A lone surrogate is a unit of its own, whichever half it is.
    EXPECT_EQ(CodePointCount(std::u16string{u'a', char16_t(0xD83D)}), 2);
    EXPECT_EQ(CodePointCount(std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), 2);
}

TEST(ConditionTexts, FormatTheValueAsTyped) {
    const char16_t* const expected[kConditionCount] = {
        u"(包含如下字句：\"a b\")",   u"(不包含如下字句：\"a b\")",   u"(字幕显示模式为：\"a b\")",
        u"(字幕颜色为：\"a b\")",     u"(显示时间早于：\"a b\")",     u"(显示时间晚于：\"a b\")",
        u"(匹配正则表达式：\"a b\")", u"(不匹配正则表达式：\"a b\")", u"(字数多于：\"a b\")",
    };
    for (int c = 0; c < kConditionCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(FormatConditionText(static_cast<QueryCondition>(c), u"a b").str(), expected[c]);
    }
    EXPECT_EQ(FormatConditionText(QueryCondition::NotContains, u"100%s").str(),
              u"(不包含如下字句：\"100%s\")");
}

TEST(ConditionTexts, MergingStepsShowTheirWindow) {
    EXPECT_EQ(ConditionTextOf(QueryStep::MergeRepeats(10, false)).str(),
              u"(合并 10 秒内的重复弹幕)");
    EXPECT_EQ(ConditionTextOf(QueryStep::MergeRepeats(2.5, true)).str(),
              u"(合并 2.5 秒内的重复弹幕，不分大小写和全半角)");
}

using QueryTest = DocumentTest;

TEST_F(QueryTest, ConstructionFillsConditionsInOrder) {
    CSiftwellDoc fresh;
    // The first six keep their indices; the others come after them.
    const QueryFunc expected[] = {QueryContains,     QueryNotContains,     QueryModeIs,
                                  QueryColorIs,      QueryEarlierThan,     QueryLaterThan,
                                  QueryMatchesRegex, QueryNotMatchesRegex, QueryLongerThan};
    ASSERT_EQ(fresh.m_QueryFuncs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(fresh.m_QueryFuncs[i], expected[i]);
    EXPECT_EQ(fresh.m_SortOperators.size(), 7u);
    EXPECT_EQ(fresh.m_nCondition, 0);
    EXPECT_EQ(fresh.m_nHistoryPos, -1);
}

TEST_F(QueryTest, QueryThenContinueQueryCombinesConditions) {
    std::vector<SubItem> subs;
    for (int i = 0; i < 100; ++i) {
        CString time, text;
        time.Format(u"%i", i);
        text.Format(i % 3 == 0 ? u"a%i" : u"b%i", i);
        subs.push_back(MakeSub(time.GetString(), text.GetString()));
    }
    LoadRecords(subs);

    window.SetQuery(4, u"60");
    doc.OnCmdMsg(ID_QUERY_NEW, NOTIFY_COMMAND);
    EXPECT_EQ(doc.m_Results.size(), 61u);
    window.SetQuery(0, u"a");
    doc.OnCmdMsg(ID_QUERY_CONTINUE, NOTIFY_COMMAND);

    std::vector<int> expected;
    for (int i = 0; i <= 60; i += 3) expected.push_back(i);
    EXPECT_EQ(doc.m_Results, expected);
    EXPECT_EQ(doc.m_nCondition, 0);
    EXPECT_EQ(window.CaptionBar(),
              u"以下结果的查询条件为：(显示时间早于：\"60\")\r\n并且(包含如下字句：\"a\")");
    EXPECT_EQ(view.lastHint, 0);
}

TEST_F(QueryTest, QueryAfterContinueQueryStartsFromAllComments) {
    LoadNumbered(10);
    window.SetQuery(0, u"m1 m2 m3");
    doc.OnQuery();
    window.SetQuery(0, u"m1");
    doc.ApplyQuery();
    ASSERT_EQ(doc.m_Results, (std::vector<int>{1}));
    window.SetQuery(0, u"m5");
    doc.OnQuery();
    EXPECT_EQ(doc.m_Results, (std::vector<int>{5}));
    EXPECT_EQ(window.CaptionBar(), u"以下结果的查询条件为：(包含如下字句：\"m5\")");
}

TEST_F(QueryTest, ContinueQueryKeepsTheSortedOrder) {
    LoadRecords(
        {MakeSub(u"3", u"x1"), MakeSub(u"1", u"y"), MakeSub(u"2", u"x2"), MakeSub(u"0", u"x3")});
    doc.SortResults(1);
    window.SetQuery(0, u"x");
    doc.ApplyQuery();
    EXPECT_EQ(ShownMessages(), (std::vector<std::u16string>{u"x3", u"x2", u"x1"}));
}

TEST_F(QueryTest, EmptyValueEmptiesOrKeepsTheList) {
    LoadNumbered(5);
    window.SetQuery(0, u"");
    doc.OnQuery();
    EXPECT_TRUE(doc.m_Results.empty());
    EXPECT_EQ(doc.m_ConditionTexts.back().str(), u"(包含如下字句：\"\")");
    window.SetQuery(1, u"");
    doc.OnQuery();
    EXPECT_EQ(doc.m_Results.size(), 5u);
}

TEST_F(QueryTest, ValueBoxRunsContinueQueryOnlyOnItsCommandCode) {
    LoadNumbered(5);
    window.SetQuery(0, u"m1 m2");
    EXPECT_TRUE(doc.OnCmdMsg(ID_QUERY_VALUE_EDIT, 3));
    EXPECT_EQ(doc.m_Results.size(), 5u);
    doc.OnCmdMsg(ID_QUERY_VALUE_EDIT, NOTIFY_COMMAND);
    EXPECT_EQ(doc.m_Results, (std::vector<int>{1, 2}));
}

TEST_F(QueryTest, ComboSelectionChangeStoresTheCondition) {
    window.condition = 4;
    doc.OnCmdMsg(ID_QUERY_CONDITION_COMBO, NOTIFY_SELCHANGE);
    EXPECT_EQ(doc.m_nCondition, 4);
    EXPECT_TRUE(window.messages.empty());
}

// Without the combo or the value box, or with a condition outside 0 to 5, nothing changes.
TEST_F(QueryTest, MissingToolbarControlsChangeNothing) {
    struct Case {
        const char* name;
        std::optional<int> condition;
        std::optional<CString> value;
    } const cases[] = {
        {"no combo", std::nullopt, CString(u"m1")},
        {"no value box", 0, std::nullopt},
        {"condition out of range", kConditionCount, CString(u"m1")},
        {"negative condition", -1, CString(u"m1")},
    };
    LoadNumbered(3);
    const std::vector<std::vector<int>> history = doc.m_ResultHistory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.condition = c.condition;
        window.value = c.value;
        const int updates = view.updates;
        doc.OnQuery();
        doc.ApplyQuery();
        EXPECT_EQ(doc.m_Results.size(), 3u);
        EXPECT_EQ(doc.m_ResultHistory, history);
        EXPECT_EQ(view.updates, updates);
    }
}

TEST_F(QueryTest, QueriesOnAnEmptyDocumentStoreEntries) {
    window.SetQuery(0, u"x");
    doc.OnQuery();
    EXPECT_TRUE(doc.m_Results.empty());
    EXPECT_EQ(doc.m_ResultHistory.size(), 2u);
    EXPECT_EQ(doc.m_nHistoryPos, 1);
    doc.OnViewAllSubs();
    EXPECT_EQ(doc.m_ResultHistory.size(), 3u);
}

// A pattern that does not compile is shown to the user and runs no query: neither the entry
// of all comments that Query stores first nor the query's own.
TEST_F(QueryTest, InvalidPatternRunsNoQuery) {
    LoadNumbered(5);
    window.SetQuery(0, u"m1 m2");
    doc.ApplyQuery();
    const std::vector<std::vector<int>> history = doc.m_ResultHistory;
    const std::vector<int> results = doc.m_Results;
    const int updates = view.updates;
    for (const unsigned command : {ID_QUERY_NEW, ID_QUERY_CONTINUE}) {
        SCOPED_TRACE(command);
        window.messages.clear();
        window.SetQuery(static_cast<int>(QueryCondition::MatchesRegex), u"m[1");
        doc.OnCmdMsg(command, NOTIFY_COMMAND);
        EXPECT_EQ(doc.m_ResultHistory, history);
        EXPECT_EQ(doc.m_Results, results);
        EXPECT_EQ(view.updates, updates);
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(CString(window.messages[0].text).ToUtf8(),
                  "无法查询：正则表达式“m[1”有误：missing ]: [1");
        EXPECT_EQ(window.messages[0].type, unsigned(MB_OK | MB_ICONERROR));
    }
    EXPECT_FALSE(doc.RunQuery(QueryCondition::NotMatchesRegex, u"(", true));
    EXPECT_EQ(doc.m_ResultHistory, history);
}

TEST_F(QueryTest, NewConditionsRunFromTheToolbar) {
    LoadRecords({MakeSub(u"1", u"wwwww"), MakeSub(u"2", u"草"), MakeSub(u"3", u"前方高能预警")});
    window.SetQuery(static_cast<int>(QueryCondition::NotMatchesRegex), u"^w+$");
    doc.OnQuery();
    window.SetQuery(static_cast<int>(QueryCondition::LongerThan), u"1");
    doc.ApplyQuery();
    EXPECT_EQ(ShownMessages(), (std::vector<std::u16string>{u"前方高能预警"}));
    EXPECT_EQ(window.CaptionBar(),
              u"以下结果的查询条件为：(不匹配正则表达式：\"^w+$\")\r\n并且(字数多于：\"1\")");
}
