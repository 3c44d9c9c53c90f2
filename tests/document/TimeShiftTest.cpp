// SPDX-License-Identifier: MIT
// Moving every comment in time by the offset of the time-shift dialog.
#include <limits>

#include "DocumentTest.h"
#include "document/FixedText.h"
#include "document/RecordTakeover.h"
#include "res/CommandIds.h"

using TimeShiftTest = DocumentTest;

// Every play time keeps the decimals it had, or those of the offset, at least two; a shift of 0
// changes nothing.
TEST_F(TimeShiftTest, ShiftKeepsTheDecimalsOfEachPlayTime) {
    struct Case {
        double offset;
        const char16_t* before;
        CString after;
    };
    const CString most = FixedText(std::numeric_limits<double>::max(), 2);
    const Case cases[] = {
        {3, u"12.3", u"15.30"},
        {3, u"100", u"103.00"},
        {0, u"12.3", u"12.3"},
        {0, u"7", u"7"},
        {-3, u"1.5", u"-1.50"},
        {2.5, u"none", u"2.50"},
        // A compact file's five decimals stay, and shifting back gives the text again.
        {1, u"56.93900", u"57.93900"},
        {-1, u"57.93900", u"56.93900"},
        {1, u"0.001", u"1.001"},
        {0.5, u"  3.14159rest", u"3.64159"},
        // An exponent counts: 1.5e-3 shows four decimals, 25e1 none.
        {1, u"1.5e-3", u"1.0015"},
        {1, u"25e1", u"251.00"},
        // The offset's own decimals count too, so that nothing of it is lost.
        {0.004, u"1", u"1.004"},
        {0.125, u"10.5", u"10.625"},
        // More than a double holds is not made up.
        {1, u"0.12345678901234567890", u"1.123456789012346"},
        // Only decimal texts are numbers: the others read 0 and the result stays finite.
        {1, u"nan", u"1.00"},
        {1, u"inf", u"1.00"},
        {1, u"0x10", u"1.00"},
        // A sum beyond the largest number is clamped to it, as a read clamps a text.
        {1e308, u"1e308", most},
        {-1e308, u"-1e308", u"-" + most},
    };
    std::vector<SubItem> subs;
    for (const Case& c : cases) subs.push_back(MakeSub(c.before));
    LoadRecords(subs);
    doc.SetTicked(1, 0);  // unticked and unshown comments move too
    window.SetQuery(0, u"nothing");
    doc.OnQuery();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        doc.m_AllSubs[i].playTime = cases[i].before;
        window.shiftAnswers.push_back(cases[i].offset);
        window.messageAnswers.push_back(IDNO);  // keep a negative time
        doc.OnCmdMsg(ID_SHIFT_SUBS, NOTIFY_COMMAND);
        EXPECT_EQ(doc.m_AllSubs[i].playTime.str(), cases[i].after.str());
    }
    EXPECT_EQ(window.shiftRuns, static_cast<int>(std::size(cases)));
}

// The tool's shift writes the same texts as the document's.
TEST(PlayTimeShift, StopsAtZeroWhenAsked) {
    EXPECT_EQ(PlayTimeShift(-3, true).Apply(u"1.5").str(), u"0.00");
    EXPECT_EQ(PlayTimeShift(-3, true).Apply(u"4.125").str(), u"1.125");
    EXPECT_EQ(PlayTimeShift(-3, false).Apply(u"1.5").str(), u"-1.50");
    EXPECT_TRUE(PlayTimeShift(-3).MakesNegative(u"2.999"));
    EXPECT_FALSE(PlayTimeShift(-3).MakesNegative(u"3"));
}

TEST_F(TimeShiftTest, CancelLeavesEveryPlayTime) {
    LoadRecords({MakeSub(u"12.3"), MakeSub(u"7")});
    const int updates = view.updates;
    window.shiftAnswers.push_back(std::nullopt);
    doc.OnShiftSubs();
    EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), u"12.3");
    EXPECT_EQ(doc.m_AllSubs[1].playTime.str(), u"7");
    EXPECT_EQ(view.updates, updates);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TimeShiftTest, ShiftByZeroChangesNothing) {
    LoadRecords({MakeSub(u"12.3"), MakeSub(u"7")});
    const int updates = view.updates;
    for (double zero : {0.0, -0.0}) {
        window.shiftAnswers.push_back(zero);
        doc.OnShiftSubs();
    }
    EXPECT_EQ(window.shiftRuns, 2);
    EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), u"12.3");
    EXPECT_EQ(doc.m_AllSubs[1].playTime.str(), u"7");
    EXPECT_EQ(view.updates, updates);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
}

// The shift is one history entry with the list as it was; Undo gives back every text exactly.
TEST_F(TimeShiftTest, ShiftIsOneUndoStepAndKeepsTheOrder) {
    LoadRecords({MakeSub(u"5"), MakeSub(u"1.5"), MakeSub(u"3.25000")});
    doc.SortResults(1);
    const std::vector<int> sorted = doc.m_Results;
    window.shiftAnswers.push_back(-1.0);
    doc.OnShiftSubs();
    EXPECT_EQ(doc.m_Results, sorted);
    EXPECT_EQ(doc.m_ResultHistory.size(), 2u);
    EXPECT_EQ(view.lastHint, 0);
    EXPECT_EQ(doc.m_AllSubs[2].playTime.str(), u"2.25000");
    const auto version = doc.GetRecordsVersion();
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), u"5");
    EXPECT_EQ(doc.m_AllSubs[1].playTime.str(), u"1.5");
    EXPECT_EQ(doc.m_AllSubs[2].playTime.str(), u"3.25000");
    EXPECT_NE(doc.GetRecordsVersion(), version);  // views derived from the times redo them
    EXPECT_EQ(doc.m_nHistoryPos, 0);
    doc.OnEditRedo();
    EXPECT_EQ(doc.m_AllSubs[1].playTime.str(), u"0.50");
}

// A shift that would take play times below 0 says how many and lets the user stop them at 0,
// keep them negative or give up the shift.
TEST_F(TimeShiftTest, NegativeTimesAreAskedAbout) {
    struct Case {
        const char* name;
        int answer;
        std::vector<std::u16string> after;
    } const cases[] = {
        {"stop at 0", IDYES, {u"0.00", u"0.00", u"2.00", u"0.000"}},
        {"keep negative", IDNO, {u"-1.50", u"-0.50", u"2.00", u"-0.001"}},
        {"cancel", IDCANCEL, {u"1.5", u"2.5", u"5", u"2.999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecords({MakeSub(u"1.5"), MakeSub(u"2.5"), MakeSub(u"5"), MakeSub(u"2.999")});
        window.messages.clear();
        window.shiftAnswers = {-3.0};
        window.messageAnswers = {c.answer};
        doc.OnShiftSubs();
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].text,
                  u"平移后有 3 条弹幕的时间会早于 0 秒。\n要让这些弹幕停在 0 秒吗？");
        EXPECT_EQ(window.messages[0].type & 0x0Fu, MB_STOPATZERO);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(doc.m_AllSubs[i].playTime.str(), c.after[i]) << i;
        EXPECT_EQ(doc.IsModified(), c.answer != IDCANCEL);
        doc.SetModifiedFlag(false);
    }
    // A shift that keeps every time at 0 or later asks nothing.
    window.messages.clear();
    window.shiftAnswers = {-1.5};
    doc.OnShiftSubs();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), u"0.00");
}

// The fast number texts write what "%.Nf" and "%i" write.
TEST(FixedText, WritesWhatPrintfWrites) {
    const double values[] = {0,
                             -0.0,
                             1.5,
                             -1.5,
                             12.3,
                             0.125,
                             0.375,
                             2.675,
                             1.005,
                             -0.001,
                             0.005,
                             0.015,
                             99.995,
                             1e20,
                             1e-300,
                             1e300,
                             123456789.987654321,
                             -2147483648.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        for (int decimals : {1, 2}) {
            CString expected;
            expected.Format(decimals == 1 ? u"%.1f" : u"%.2f", value);
            SCOPED_TRACE(expected.ToUtf8());
            EXPECT_EQ(FixedText(value, decimals), expected);
        }
    }
    for (long value : {0L, 255L, -1L, 16711680L, 2147483647L, -2147483648L}) {
        CString expected;
        expected.Format(u"%i", static_cast<int>(value));
        EXPECT_EQ(IntegerText(value), expected);
    }
}
