// SPDX-License-Identifier: MIT
// Comments per stretch of play time for the timeline, and the document's narrowing to a
// range of play times.
#include "DocumentTest.h"
#include "document/Timeline.h"
#include "res/CommandIds.h"

namespace {

// Play times -3, 0.5, 1, 4.99, 5, 5, 9.9, 10, 12.3, 19, 29.5, "x" and "nan" (both read 0);
// messages with "hit" at 0.5, 5, 12.3 and 29.5. At most 10 buckets: 5 s each from -5.
// Counted by hand:
const std::vector<int> kAllPerBucket{1, 5, 3, 2, 1, 0, 1};
const std::vector<int> kHitsPerBucket{0, 1, 1, 1, 0, 0, 1};

}  // namespace

class TimelineTest : public DocumentTest {
protected:
    void LoadFixture() { ASSERT_TRUE(doc.OpenDocumentFile(Fixture("timeline_thirteen.xml"))); }
    Timeline timeline;
};

TEST_F(TimelineTest, BucketsMatchAHandCount) {
    LoadFixture();
    const TimeBuckets& buckets = timeline.Refresh(doc, 10);
    EXPECT_EQ(buckets.start, -5);
    EXPECT_EQ(buckets.width, 5);
    EXPECT_EQ(buckets.all, kAllPerBucket);
    EXPECT_EQ(buckets.results, kAllPerBucket);  // the result list holds every record
    EXPECT_EQ(buckets.MaxAll(), 5);
    EXPECT_EQ(buckets.BucketStart(2), 0 + 5);
    EXPECT_EQ(buckets.BucketEnd(2), 10);
}

TEST_F(TimelineTest, ResultsFollowQueriesUndoRedoAndViewAll) {
    LoadFixture();
    timeline.Refresh(doc, 10);
    window.SetQuery(0, u"hit");
    doc.OnCmdMsg(ID_QUERY_NEW, NOTIFY_COMMAND);
    EXPECT_EQ(timeline.Refresh(doc, 10).results, kHitsPerBucket);
    EXPECT_EQ(timeline.Buckets().all, kAllPerBucket);

    doc.OnCmdMsg(ID_EDIT_UNDO, NOTIFY_COMMAND);
    EXPECT_EQ(timeline.Refresh(doc, 10).results, kAllPerBucket);
    doc.OnCmdMsg(ID_EDIT_REDO, NOTIFY_COMMAND);
    EXPECT_EQ(timeline.Refresh(doc, 10).results, kHitsPerBucket);
    doc.OnCmdMsg(ID_VIEW_ALL_SUBS, NOTIFY_COMMAND);
    EXPECT_EQ(timeline.Refresh(doc, 10).results, kAllPerBucket);
}

// A time shift, a new file and New change the play times: the counts are read again.
TEST_F(TimelineTest, RecordsAreReadAgainAfterShiftOpenAndNew) {
    LoadFixture();
    timeline.Refresh(doc, 10);

    doc.ShiftSubs(3);  // -3 .. 29.5 become 0 .. 32.5; "x" and "nan" become 3
    const TimeBuckets& shifted = timeline.Refresh(doc, 10);
    EXPECT_EQ(shifted.start, 0);
    EXPECT_EQ(shifted.all, (std::vector<int>{5, 3, 2, 1, 1, 0, 1}));

    window.messageAnswers = {IDNO};  // the shift is not saved
    LoadNumbered(3);                 // 0, 1, 2
    const TimeBuckets& numbered = timeline.Refresh(doc, 3);
    EXPECT_EQ(numbered.width, 1);
    EXPECT_EQ(numbered.all, (std::vector<int>{1, 1, 1}));

    doc.OnFileNew();
    EXPECT_EQ(timeline.Refresh(doc, 10).Count(), 0);
    EXPECT_EQ(timeline.FirstResultRow(doc, 0), -1);
}

TEST_F(TimelineTest, BucketsStayWithinTheLimitForEveryWidth) {
    struct Case {
        std::vector<const char16_t*> times;
        int maxBuckets;
        double width;
        double start;
        int count;
    } const cases[] = {
        {{u"0", u"0.3"}, 100, 0.01, 0, 31},  // 0.3 on a bucket start counts there
        {{u"7"}, 1, 10, 0, 1},
        {{u"3599", u"0"}, 60, 60, 0, 60},
        {{u"3600"}, 60, 120, 0, 31},
        {{u"-0.5", u"59.5"}, 60, 2, -2, 31},
        {{u"86400"}, 4, 36000, 0, 3},
        {{u"1e300", u"0"}, 10, 0, 0, 0},  // width checked below: the limit holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.times.front()).ToUtf8());
        std::vector<SubItem> subs;
        for (const char16_t* t : c.times) subs.push_back(MakeSub(t));
        LoadRecords(subs);
        const TimeBuckets& buckets = timeline.Refresh(doc, c.maxBuckets);
        EXPECT_LE(buckets.Count(), c.maxBuckets);
        EXPECT_GE(buckets.Count(), 1);
        int counted = 0;
        for (int n : buckets.all) counted += n;
        EXPECT_EQ(counted, static_cast<int>(c.times.size()));
        if (c.width == 0) continue;
        EXPECT_EQ(buckets.width, c.width);
        EXPECT_EQ(buckets.start, c.start);
        EXPECT_EQ(buckets.Count(), c.count);
    }
}

TEST_F(TimelineTest, FirstResultRowFollowsTheDisplayOrder) {
    LoadFixture();
    timeline.Refresh(doc, 10);
    EXPECT_EQ(timeline.FirstResultRow(doc, 2), 4);  // the first of 5, 5, 9.9 in file order
    doc.SortResults(1);                             // by play time: "nan" and "x" first
    timeline.Refresh(doc, 10);
    const int row = timeline.FirstResultRow(doc, 2);
    ASSERT_GE(row, 0);
    EXPECT_EQ(doc.m_AllSubs[doc.m_Results[row]].playTime.str(), u"5");
    EXPECT_EQ(timeline.FirstResultRow(doc, 5), -1);  // 20 to 25: empty
    EXPECT_EQ(timeline.FirstResultRow(doc, 7), -1);  // past the last bucket

    window.SetQuery(0, u"hit");
    doc.OnQuery();
    timeline.Refresh(doc, 10);
    EXPECT_EQ(timeline.FirstResultRow(doc, 1), 0);   // "hit a" at 0.5
    EXPECT_EQ(timeline.FirstResultRow(doc, 0), -1);  // -3 is no result
}

// A dragged range narrows like two Continue Query steps, each a history entry that Undo
// steps back over.
TEST_F(TimelineTest, NarrowingToARangeAddsTwoHistoryEntries) {
    LoadFixture();
    window.SetQuery(0, u"hit");
    doc.OnQuery();
    const size_t entries = doc.m_ResultHistory.size();
    const std::vector<int> hits = doc.m_Results;
    const int updates = view.updates;

    doc.NarrowToTimeRange(5, 12.5);

    EXPECT_EQ(ShownMessages(), (std::vector<std::u16string>{u"hit d", u"hit h"}));
    ASSERT_EQ(doc.m_ResultHistory.size(), entries + 2);
    EXPECT_EQ(doc.m_ConditionTexts[entries].str(), u"(显示时间晚于：\"5\")");
    EXPECT_EQ(doc.m_ConditionTexts[entries + 1].str(), u"(显示时间早于：\"12.5\")");
    EXPECT_EQ(window.CaptionBar(),
              u"以下结果的查询条件为：(包含如下字句：\"hit\")\r\n并且(显示时间晚于：\"5\")"
              u"\r\n并且(显示时间早于：\"12.5\")");
    EXPECT_EQ(view.updates, updates + 1);

    doc.OnEditUndo();
    EXPECT_EQ(ShownMessages(), (std::vector<std::u16string>{u"hit d", u"hit h", u"hit j"}));
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_Results, hits);
}

TEST_F(TimelineTest, RangeValuesAreWrittenShort) {
    struct Case {
        double from, to;
        const char16_t* later;
        const char16_t* earlier;
    } const cases[] = {
        {0, 60, u"(显示时间晚于：\"0\")", u"(显示时间早于：\"60\")"},
        {-0.25, 0.1, u"(显示时间晚于：\"-0.25\")", u"(显示时间早于：\"0.1\")"},
        {-0.001, 1e-3, u"(显示时间晚于：\"0\")", u"(显示时间早于：\"0\")"},
        {120.5, 3600, u"(显示时间晚于：\"120.5\")", u"(显示时间早于：\"3600\")"},
    };
    LoadNumbered(2);
    for (const Case& c : cases) {
        doc.NarrowToTimeRange(c.from, c.to);
        const size_t n = doc.m_ConditionTexts.size();
        EXPECT_EQ(doc.m_ConditionTexts[n - 2].str(), c.later);
        EXPECT_EQ(doc.m_ConditionTexts[n - 1].str(), c.earlier);
    }
}
