// Moving every comment in time by the offset of the time-shift dialog.
#include <limits>

#include "DocumentTest.h"
#include "document/FixedText.h"
#include "res/CommandIds.h"

using TimeShiftTest = DocumentTest;

// Every play time is rewritten with two decimals, except by a shift of 0, which changes nothing.
TEST_F(TimeShiftTest, ShiftRewritesEveryPlayTimeWithTwoDecimals) {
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
        {0.004, u"1", u"1.00"},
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
        doc.OnCmdMsg(ID_SHIFT_SUBS, NOTIFY_COMMAND);
        EXPECT_EQ(doc.m_AllSubs[i].playTime.str(), cases[i].after.str());
    }
    EXPECT_EQ(window.shiftRuns, static_cast<int>(std::size(cases)));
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
}

TEST_F(TimeShiftTest, ShiftAddsNoHistoryAndKeepsTheOrder) {
    LoadRecords({MakeSub(u"5"), MakeSub(u"1"), MakeSub(u"3")});
    doc.SortResults(1);
    const std::vector<int> sorted = doc.m_Results;
    window.shiftAnswers.push_back(-2.0);
    doc.OnShiftSubs();
    EXPECT_EQ(doc.m_Results, sorted);
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(view.lastHint, 0);
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), u"3.00");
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
