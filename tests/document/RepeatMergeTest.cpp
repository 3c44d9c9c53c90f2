// SPDX-License-Identifier: MIT
// Merging repeated comments: which comments the window keeps, the loose comparison, and the
// merge as one Continue Query entry that Undo takes back.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "DocumentTest.h"
#include "document/RepeatMerger.h"
#include "res/CommandIds.h"

namespace {

struct Comment {
    const char16_t* playTime;
    const char16_t* message;
};

std::vector<SubItem> Subs(const std::vector<Comment>& comments) {
    std::vector<SubItem> subs;
    for (const Comment& c : comments) subs.push_back(MakeSub(c.playTime, c.message));
    return subs;
}

std::vector<int> AllOf(size_t n) {
    std::vector<int> indices(n);
    for (size_t i = 0; i < n; ++i) indices[i] = static_cast<int>(i);
    return indices;
}

}  // namespace

TEST(RepeatMerger, KeepsTheFirstOfEachTextInItsWindow) {
    struct Case {
        const char* name;
        std::vector<Comment> comments;  // in file order
        double seconds;
        bool loose;
        std::vector<int> kept;
    } const cases[] = {
        {"window end included", {{u"0", u"w"}, {u"10", u"w"}, {u"10.01", u"w"}}, 10, false, {0, 2}},
        // Each kept comment opens a window of its own; dropped ones open none.
        {"kept comments open windows",
         {{u"0", u"w"}, {u"5", u"w"}, {u"11", u"w"}, {u"16", u"w"}},
         10,
         false,
         {0, 2}},
        {"other texts apart",
         {{u"0", u"w"}, {u"1", u"草"}, {u"2", u"w"}, {u"3", u"草"}},
         10,
         false,
         {0, 1}},
        {"play time, not file order",
         {{u"8", u"w"}, {u"1", u"w"}, {u"20", u"w"}},
         10,
         false,
         {1, 2}},
        {"same time: file order", {{u"3", u"w"}, {u"3", u"w"}}, 10, false, {0}},
        {"zero window: same time only",
         {{u"3", u"w"}, {u"3", u"w"}, {u"3.01", u"w"}},
         0,
         false,
         {0, 2}},
        {"exact comparison",
         {{u"0", u"www"}, {u"1", u"WWW"}, {u"2", u"ｗｗｗ"}, {u"3", u"ｗｗ"}},
         10,
         false,
         {0, 1, 2, 3}},
        {"loose comparison",
         {{u"0", u"ｗｗｗ"}, {u"1", u"WWW"}, {u"2", u"www"}, {u"3", u"ｗｗ"}},
         10,
         true,
         {0, 3}},
        {"loose spaces", {{u"0", u"a\u3000b"}, {u"1", u"A B"}, {u"2", u"a\tb"}}, 10, true, {0, 2}},
        // Loose comparison touches ASCII letters and full-width forms only.
        {"loose leaves other letters",
         {{u"0", u"Ä"}, {u"1", u"ä"}, {u"2", u"ｶ"}, {u"3", u"カ"}},
         10,
         true,
         {0, 1, 2, 3}},
        {"no number reads 0", {{u"x", u"w"}, {u"0", u"w"}, {u"10", u"w"}}, 10, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SubItem> subs = Subs(c.comments);
        EXPECT_EQ(MergeRepeatedComments(subs, AllOf(subs.size()), c.seconds, c.loose), c.kept);
    }
}

TEST(RepeatMerger, ResultKeepsTheOrderOfTheList) {
    const std::vector<SubItem> subs =
        Subs({{u"0", u"a"}, {u"1", u"b"}, {u"2", u"a"}, {u"30", u"a"}, {u"31", u"b"}});
    // A list sorted some other way: the choice still goes by play time, the order stays.
    EXPECT_EQ(MergeRepeatedComments(subs, {4, 3, 2, 1, 0}, 10, false),
              (std::vector<int>{4, 3, 1, 0}));
    // Only the listed comments take part: a comment left out keeps nothing away.
    EXPECT_EQ(MergeRepeatedComments(subs, {2, 3}, 10, false), (std::vector<int>{2, 3}));
    EXPECT_TRUE(MergeRepeatedComments(subs, {}, 10, false).empty());
}

// The merger forgets texts whose window has passed; its choice must still be the rule's: a
// comment is dropped when a comment kept before it in play time, with its text, is at most the
// window earlier. Texts met once make the merger forget again and again, while a hundred texts
// (written in two ways that loose comparison takes as one) recur every few seconds. The same
// choice comes from the comments in file order when the file is in play-time order.
TEST(RepeatMerger, ForgettingPassedWindowsKeepsTheRulesChoice) {
    std::vector<SubItem> subs;
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int i = 0; i < 20000; ++i) {
        const CString time = CString::FromUtf8(std::to_string(next(200000) / 100.0));
        CString text = CString::FromUtf8(std::to_string(i));
        if (next(2))
            text = CString(next(2) ? u"t" : u"Ｔ") + CString::FromUtf8(std::to_string(next(100)));
        subs.push_back(MakeSub(time.GetString(), text.GetString()));
    }
    for (const bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "loose" : "exact");
        const double seconds = 10;
        std::vector<std::pair<double, int>> byTime;
        for (size_t i = 0; i < subs.size(); ++i)
            byTime.emplace_back(MergePlayTime(subs[i]), static_cast<int>(i));
        std::sort(byTime.begin(), byTime.end());
        std::map<std::u16string, std::vector<double>> keptTimes;
        std::vector<char> expected(subs.size(), 0);
        for (const auto& [time, index] : byTime) {
            std::vector<double>& times = keptTimes[RepeatKey(subs[index].message.str(), loose)];
            bool held = false;
            for (double kept : times) held = held || time - kept <= seconds;
            if (!held) times.push_back(time);
            expected[index] = !held;
        }
        std::vector<int> expectedKept;
        for (size_t i = 0; i < subs.size(); ++i)
            if (expected[i]) expectedKept.push_back(static_cast<int>(i));
        ASSERT_LT(expectedKept.size(), subs.size() * 9 / 10);  // the window drops many

        EXPECT_EQ(MergeRepeatedComments(subs, AllOf(subs.size()), seconds, loose), expectedKept);

        RepeatMerger inFileOrder(seconds, loose);
        for (const auto& [time, index] : byTime) {
            const StepOutcome wanted = expected[index] ? StepOutcome::Keep : StepOutcome::Drop;
            ASSERT_EQ(inFileOrder.TakeInFileOrder(subs[index]), wanted) << index;
        }
    }
}

TEST(RepeatMerger, FileOrderStopsAtAnEarlierPlayTime) {
    const std::vector<SubItem> subs = Subs({{u"5", u"a"}, {u"5", u"a"}, {u"x", u"b"}});
    RepeatMerger merger(10, false);
    EXPECT_EQ(merger.TakeInFileOrder(subs[0]), StepOutcome::Keep);
    EXPECT_EQ(merger.TakeInFileOrder(subs[1]), StepOutcome::Drop);
    // "x" reads 0, before 5.
    EXPECT_EQ(merger.TakeInFileOrder(subs[2]), StepOutcome::NeedsWholeFile);
}

using RepeatMergeTest = DocumentTest;

TEST_F(RepeatMergeTest, MergeIsOneContinueQueryEntryThatUndoTakesBack) {
    LoadRecords(Subs({{u"0", u"前方高能"},
                      {u"1", u"前方高能"},
                      {u"2", u"草"},
                      {u"12", u"前方高能"},
                      {u"13", u"草"}}));
    window.SetQuery(1, u"草");
    doc.OnQuery();
    const size_t entries = doc.m_ResultHistory.size();
    window.mergeAnswers.push_back(FakeDocWindow::MergeChoice{10, false});
    doc.OnCmdMsg(ID_MERGE_REPEATS, NOTIFY_COMMAND);

    ASSERT_EQ(window.mergeRuns.size(), 1u);
    EXPECT_EQ(window.mergeRuns[0].seconds, 10);  // the default window
    EXPECT_FALSE(window.mergeRuns[0].loose);
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 3}));
    EXPECT_EQ(doc.m_ResultHistory.size(), entries + 1);
    EXPECT_EQ(window.CaptionBar(),
              u"以下结果的查询条件为：(不包含如下字句：\"草\")\r\n并且(合并 10 秒内的重复弹幕)");

    doc.OnEditUndo();
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(window.CaptionBar(), u"以下结果的查询条件为：(不包含如下字句：\"草\")");
    doc.OnEditRedo();
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 3}));
}

TEST_F(RepeatMergeTest, CancelledDialogChangesNothing) {
    LoadRecords(Subs({{u"0", u"w"}, {u"1", u"w"}}));
    const int updates = view.updates;
    doc.OnMergeRepeats();
    EXPECT_EQ(window.mergeRuns.size(), 1u);
    EXPECT_EQ(doc.m_Results.size(), 2u);
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(view.updates, updates);
}

TEST_F(RepeatMergeTest, LooseMergeNamesItsComparison) {
    LoadRecords(Subs({{u"0", u"ｗｗｗ"}, {u"2.5", u"WWW"}, {u"2.75", u"www"}}));
    doc.MergeRepeats(2.5, true);
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 2}));
    EXPECT_EQ(doc.m_ConditionTexts.back().str(), u"(合并 2.5 秒内的重复弹幕，不分大小写和全半角)");
}
