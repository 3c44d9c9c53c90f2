// Undo, Redo and View All Subs over the result history, with the caption bar's chain.
#include "DocumentTest.h"
#include "res/CommandIds.h"

namespace {

const std::u16string kHeader = u"以下结果的查询条件为：";
const std::u16string kA = u"(包含如下字句：\"m1 m2 m3 m4\")";
const std::u16string kB = u"(不包含如下字句：\"m4\")";
const std::u16string kC = u"(包含如下字句：\"m1\")";
const std::u16string kD = u"(显示时间晚于：\"4\")";

}  // namespace

class HistoryTest : public DocumentTest {
protected:
    // Load 6 records, Query A (m1..m4), Continue Query B (not m4): the position is on B.
    void LoadQueryAContinueB() {
        LoadNumbered(6);
        window.SetQuery(0, u"m1 m2 m3 m4");
        doc.OnCmdMsg(ID_QUERY_NEW, NOTIFY_COMMAND);
        window.SetQuery(1, u"m4");
        doc.OnCmdMsg(ID_QUERY_CONTINUE, NOTIFY_COMMAND);
    }
    void Undo() { doc.OnCmdMsg(ID_EDIT_UNDO, NOTIFY_COMMAND); }
    void Redo() { doc.OnCmdMsg(ID_EDIT_REDO, NOTIFY_COMMAND); }

    // The position, the list shown and the caption bar text, checked together.
    void ExpectAt(int position, const std::vector<int>& results, const std::u16string& caption) {
        EXPECT_EQ(doc.m_nHistoryPos, position);
        EXPECT_EQ(doc.m_Results, results);
        EXPECT_EQ(window.CaptionBar(), caption);
        EXPECT_EQ(doc.m_ConditionTexts.size(), doc.m_ResultHistory.size());
    }

    const std::vector<int> all{0, 1, 2, 3, 4, 5};
    const std::vector<int> a{1, 2, 3, 4};
    const std::vector<int> b{1, 2, 3};
};

TEST_F(HistoryTest, LoadQueryContinueQueryThenUndoStepByStep) {
    LoadQueryAContinueB();
    ASSERT_EQ(doc.m_ResultHistory.size(), 4u);
    EXPECT_EQ(doc.m_ConditionTexts,
              (std::vector<CString>{CString(), CString(), CString(kA), CString(kB)}));
    ExpectAt(3, b, kHeader + kA + u"\r\n并且" + kB);

    Undo();
    ExpectAt(2, a, kHeader + kA);
    Undo();
    ExpectAt(1, all, kHeader);
    Undo();
    ExpectAt(0, all, kHeader);
    const int updates = view.updates;
    Undo();
    ExpectAt(0, all, kHeader);
    EXPECT_EQ(view.updates, updates);

    Redo();
    ExpectAt(1, all, kHeader);
    Redo();
    Redo();
    ExpectAt(3, b, kHeader + kA + u"\r\n并且" + kB);
    Redo();
    ExpectAt(3, b, kHeader + kA + u"\r\n并且" + kB);
}

TEST_F(HistoryTest, ContinueQueryAfterUndoDropsTheRedoEntries) {
    LoadQueryAContinueB();
    Undo();
    Undo();
    window.SetQuery(0, u"m1");
    doc.ApplyQuery();
    ASSERT_EQ(doc.m_ResultHistory.size(), 3u);
    ExpectAt(2, {1}, kHeader + kC);
    Redo();
    ExpectAt(2, {1}, kHeader + kC);
}

TEST_F(HistoryTest, QueryAfterUndoKeepsTheRedoEntries) {
    LoadQueryAContinueB();
    Undo();
    Undo();
    window.SetQuery(5, u"4");
    doc.OnQuery();
    ASSERT_EQ(doc.m_ResultHistory.size(), 6u);
    EXPECT_EQ(doc.m_ConditionTexts, (std::vector<CString>{CString(), CString(), CString(kA),
                                                          CString(kB), CString(), CString(kD)}));
    ExpectAt(5, {4, 5}, kHeader + kD);
    Undo();
    ExpectAt(4, all, kHeader);
    Undo();
    ExpectAt(3, b, kHeader + kA + u"\r\n并且" + kB);
    Undo();
    ExpectAt(2, a, kHeader + kA);
}

TEST_F(HistoryTest, ViewAllSubsAfterUndoDropsTheEntriesAhead) {
    LoadQueryAContinueB();
    Undo();
    doc.SortResults(2);
    doc.OnCmdMsg(ID_VIEW_ALL_SUBS, NOTIFY_COMMAND);
    ASSERT_EQ(doc.m_ResultHistory.size(), 4u);
    ExpectAt(3, all, kHeader);
    EXPECT_EQ(doc.m_ConditionTexts.back(), CString());
    Undo();
    ExpectAt(2, a, kHeader + kA);
}

TEST_F(HistoryTest, UndoAndRedoRestoreTheStoredOrderNotTheSortedOne) {
    LoadRecords({MakeSub(u"3", u"c"), MakeSub(u"1", u"a"), MakeSub(u"2", u"b")});
    window.SetQuery(1, u"zzz");
    doc.OnQuery();
    doc.SortResults(1);
    ASSERT_EQ(doc.m_Results, (std::vector<int>{1, 2, 0}));
    Undo();
    Redo();
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 1, 2}));
}

TEST_F(HistoryTest, EntriesShowTheCurrentTicksAndTimes) {
    LoadQueryAContinueB();
    doc.ShiftSubs(1);
    doc.SetTicked(1, 0);
    Undo();
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[0]].playTime.str(), u"2.00");
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[0]].ticked, 0);
}

TEST_F(HistoryTest, NothingToStepBeforeAnyFile) {
    Undo();
    Redo();
    EXPECT_EQ(doc.m_nHistoryPos, -1);
    EXPECT_TRUE(doc.m_ResultHistory.empty());
    EXPECT_EQ(view.updates, 0);
    doc.OnViewAllSubs();
    ExpectAt(0, {}, kHeader);
}
