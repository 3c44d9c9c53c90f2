// SPDX-License-Identifier: MIT
// Undo, Redo and View All Subs over the result history, with the caption bar's chain.
#include <functional>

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

// Ticks are no history: every entry shows the current ones. The play times are those of the
// position, since a shift is an entry of its own.
TEST_F(HistoryTest, EntriesShowTheCurrentTicksAndTimes) {
    LoadQueryAContinueB();
    doc.ShiftSubs(1);
    doc.SetTicked(1, 0);
    Undo();
    Undo();
    EXPECT_EQ(doc.m_Results, a);
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[0]].playTime.str(), u"1");
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[0]].ticked, 0);
    Redo();
    Redo();
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[0]].playTime.str(), u"2.00");
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[0]].ticked, 0);
}

// A shift and ticking only the shown comments are one Undo step each: Undo takes the change
// back (not the query before it), Redo makes it again, and the caption bar keeps the chain.
TEST_F(HistoryTest, ChangesOfRecordsAreUndoSteps) {
    struct Case {
        const char* name;
        std::function<void(CSiftwellDoc&)> change;
        std::vector<std::u16string> times;  // of records 0..5 after the change
        std::vector<int> ticks;
    } const cases[] = {
        {"shift",
         [](CSiftwellDoc& d) { d.OnCmdMsg(ID_SHIFT_SUBS, NOTIFY_COMMAND); },
         {u"2.50", u"3.50", u"4.50", u"5.50", u"6.50", u"7.50"},
         {1, 1, 1, 1, 1, 1}},
        {"keep only shown",
         [](CSiftwellDoc& d) { d.OnCmdMsg(ID_TICK_ONLY_SHOWN, NOTIFY_COMMAND); },
         {u"0", u"1", u"2", u"3", u"4", u"5"},
         {0, 1, 1, 1, 0, 0}},
    };
    const std::vector<std::u16string> before{u"0", u"1", u"2", u"3", u"4", u"5"};
    auto times = [&] {
        std::vector<std::u16string> texts;
        for (const SubItem& sub : doc.m_AllSubs) texts.push_back(sub.playTime.str());
        return texts;
    };
    auto ticks = [&] {
        std::vector<int> values;
        for (const SubItem& sub : doc.m_AllSubs) values.push_back(sub.ticked);
        return values;
    };
    const std::u16string chain = kHeader + kA + u"\r\n并且" + kB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadQueryAContinueB();
        window.shiftAnswers = {2.5};
        c.change(doc);
        ASSERT_EQ(doc.m_ResultHistory.size(), 5u);
        ExpectAt(4, b, chain);
        EXPECT_EQ(times(), c.times);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.CurrentChain().size(), 2u);

        Undo();
        ExpectAt(3, b, chain);
        EXPECT_EQ(times(), before);
        EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
        Undo();
        ExpectAt(2, a, kHeader + kA);
        Redo();
        Redo();
        ExpectAt(4, b, chain);
        EXPECT_EQ(times(), c.times);
        EXPECT_EQ(ticks(), c.ticks);

        // A query after Undo drops the change that Redo could have reached, also where New
        // Query keeps the entries ahead: stepping over it again could not tell its state.
        Undo();
        window.SetQuery(0, u"m5");
        doc.OnCmdMsg(ID_QUERY_NEW, NOTIFY_COMMAND);
        EXPECT_EQ(doc.m_HistoryEdits.size(), doc.m_ResultHistory.size());
        for (const auto& edit : doc.m_HistoryEdits) EXPECT_EQ(edit, nullptr);
        Undo();
        Undo();
        Undo();
        Redo();
        Redo();
        Redo();
        EXPECT_EQ(times(), before);
        EXPECT_EQ(doc.m_Results, std::vector<int>{5});
        doc.SetModifiedFlag(false);
    }
}

TEST_F(HistoryTest, KeepingOnlyTheShownCommentsWhenTheyAreTheTickedOnesAddsNoStep) {
    LoadQueryAContinueB();
    for (int record : {0, 4, 5}) doc.SetTicked(record, 0);
    doc.SetModifiedFlag(false);
    doc.TickOnlyResults();
    EXPECT_EQ(doc.m_ResultHistory.size(), 4u);
    EXPECT_FALSE(doc.IsModified());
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
