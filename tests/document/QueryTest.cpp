// The six predicates, Query and Continue Query, and the condition chain in the caption bar.
#include "DocumentTest.h"
#include "document/ConditionTexts.h"
#include "document/QueryPredicates.h"
#include "res/CommandIds.h"

TEST(QueryPredicates, AnswerAsTheConditionsSay) {
    struct Case {
        const char* name;
        CSiftwellDoc::QueryFunc predicate;
        SubItem sub;
        const char16_t* value;
        bool expected;
    } const cases[] = {
        {"contains first word", QueryContains, MakeSub(u"1", u"说你好"), u"你好\u3000world", true},
        {"contains second word", QueryContains, MakeSub(u"1", u"hello world"), u"你好\u3000world",
         true},
        {"contains neither", QueryContains, MakeSub(u"1", u"hello"), u"你好\u3000world", false},
        {"runs of separators", QueryContains, MakeSub(u"1", u"b"), u" \u3000 a  \u3000b ", true},
        {"tab does not separate", QueryContains, MakeSub(u"1", u"a"), u"a\tb", false},
        {"case-sensitive", QueryContains, MakeSub(u"1", u"ABC"), u"abc", false},
        {"empty value", QueryContains, MakeSub(u"1", u"abc"), u"", false},
        {"only separators", QueryContains, MakeSub(u"1", u"a b"), u" \u3000 ", false},
        {"not contains", QueryNotContains, MakeSub(u"1", u"abc"), u"x b", false},
        {"not contains none", QueryNotContains, MakeSub(u"1", u"abc"), u"x y", true},
        {"not contains empty", QueryNotContains, MakeSub(u"1", u"abc"), u"", true},
        {"mode equal", QueryModeIs, MakeSub(u"1", u"", u"0", u"25", u"5"), u"5", true},
        {"mode no number parsing", QueryModeIs, MakeSub(u"1", u"", u"0", u"25", u"05"), u"5",
         false},
        {"mode no trimming", QueryModeIs, MakeSub(u"1", u"", u"0", u"25", u" 5"), u"5", false},
        {"mode empty", QueryModeIs, MakeSub(u"1", u"", u"0", u"25", u""), u"", true},
        {"colour #ffffff", QueryColorIs, MakeSub(u"1", u"", u"16777215"), u"#ffffff", true},
        {"colour FFFFFF", QueryColorIs, MakeSub(u"1", u"", u"16777215"), u"FFFFFF", true},
        {"colour 0xFFFFFF", QueryColorIs, MakeSub(u"1", u"", u"16777215"), u"0xFFFFFF", true},
        {"colour text before #", QueryColorIs, MakeSub(u"1", u"", u"16711680"), u"red#FF0000",
         true},
        {"colour other", QueryColorIs, MakeSub(u"1", u"", u"16711680"), u"#ffffff", false},
        {"colour empty value, colour 0", QueryColorIs, MakeSub(u"1", u"", u"0"), u"", true},
        {"colour empty value, no number", QueryColorIs, MakeSub(u"1", u"", u"white"), u"", true},
        {"colour empty value, red", QueryColorIs, MakeSub(u"1", u"", u"16711680"), u"", false},
        {"earlier at bound", QueryEarlierThan, MakeSub(u"10.0"), u"10", true},
        {"earlier below", QueryEarlierThan, MakeSub(u"9.5"), u"10", true},
        {"earlier above", QueryEarlierThan, MakeSub(u"10.01"), u"10", false},
        {"earlier no number", QueryEarlierThan, MakeSub(u"x"), u"0", true},
        {"later at bound", QueryLaterThan, MakeSub(u"10.0"), u"10", true},
        {"later below", QueryLaterThan, MakeSub(u"9.5"), u"10", false},
        {"later value no number", QueryLaterThan, MakeSub(u"0.1"), u"abc", true},
        // Play times and values are decimal only: hexadecimal, inf and nan read as 0.
        {"earlier hex play time", QueryEarlierThan, MakeSub(u"0x10"), u"1", true},
        {"earlier inf play time", QueryEarlierThan, MakeSub(u"inf"), u"1", true},
        {"later nan play time", QueryLaterThan, MakeSub(u"nan"), u"0", true},
        {"later inf value", QueryLaterThan, MakeSub(u"5"), u"inf", true},
        {"earlier overflow is largest", QueryEarlierThan, MakeSub(u"1e400"), u"1e300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.predicate(c.sub, c.value), c.expected);
    }
}

TEST(ConditionTexts, FormatTheValueAsTyped) {
    const char16_t* const expected[] = {
        u"(包含如下字句：\"a b\")", u"(不包含如下字句：\"a b\")", u"(字幕显示模式为：\"a b\")",
        u"(字幕颜色为：\"a b\")",   u"(显示时间早于：\"a b\")",   u"(显示时间晚于：\"a b\")",
    };
    for (int c = 0; c < kConditionCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(FormatConditionText(c, u"a b").str(), expected[c]);
    }
    EXPECT_EQ(FormatConditionText(1, u"100%s").str(), u"(不包含如下字句：\"100%s\")");
    EXPECT_TRUE(FormatConditionText(6, u"x").IsEmpty());
}

using QueryTest = DocumentTest;

TEST_F(QueryTest, ConstructionFillsConditionsInOrder) {
    CSiftwellDoc fresh;
    const CSiftwellDoc::QueryFunc expected[] = {QueryContains, QueryNotContains, QueryModeIs,
                                                QueryColorIs,  QueryEarlierThan, QueryLaterThan};
    ASSERT_EQ(fresh.m_QueryFuncs.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fresh.m_QueryFuncs[i], expected[i]);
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
        {"condition out of range", 6, CString(u"m1")},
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
