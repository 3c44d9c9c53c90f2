// SPDX-License-Identifier: MIT
// Merging: the records a scan of the working set would not find are appended, in order.
#include <random>

#include "tests/splicer/SplicerTestSupport.h"

namespace {

ZobexSubEx Numbered(int n, int isCData = 0) {
    const std::u16string text = u"comment " + std::u16string(1, char16_t(u'a' + n % 26));
    ZobexSubEx sub = Sub(u"", text.c_str(), u"25", u"16777215", u"1", u"");
    sub.playTime = CString::FromUtf8(std::to_string(n));
    sub.times = CString::FromUtf8(std::to_string(1367400000 + n));
    sub.isCData = isCData;
    return sub;
}

// The merge as a plain scan over the working set, as the reference.
std::vector<ZobexSubEx> ScanMerge(std::vector<ZobexSubEx> source,
                                  const std::vector<ZobexSubEx>& add) {
    for (const ZobexSubEx& sub : add) {
        bool found = false;
        for (const ZobexSubEx& have : source) found = found || have == sub;
        if (!found) source.push_back(sub);
    }
    return source;
}

struct MergeCase {
    const char* what;
    std::vector<ZobexSubEx> source;
    std::vector<ZobexSubEx> add;
    std::vector<ZobexSubEx> expected;
};

const MergeCase kMergeCases[] = {
    {"empty add set", {Numbered(1), Numbered(1)}, {}, {Numbered(1), Numbered(1)}},
    {"empty working set takes the first of each group",
     {},
     {Numbered(3), Numbered(1), Numbered(3, 1), Numbered(2), Numbered(1)},
     {Numbered(3), Numbered(1), Numbered(2)}},
    {"working set keeps its own record and flag",
     {Numbered(1, 1), Numbered(2)},
     {Numbered(2, 1), Numbered(1, 0), Numbered(4, 1)},
     {Numbered(1, 1), Numbered(2), Numbered(4, 1)}},
    {"duplicates already in the working set stay",
     {Numbered(5), Numbered(5)},
     {Numbered(5), Numbered(6)},
     {Numbered(5), Numbered(5), Numbered(6)}},
    {"play time notation counts",
     {Sub(u"12.5", u"m", u"25", u"1", u"1", u"t")},
     {Sub(u"12.50", u"m", u"25", u"1", u"1", u"t")},
     {Sub(u"12.5", u"m", u"25", u"1", u"1", u"t"), Sub(u"12.50", u"m", u"25", u"1", u"1", u"t")}},
};

class MergeTest : public SplicerTest {};

TEST_F(MergeTest, AppendsWhatTheWorkingSetLacks) {
    for (const MergeCase& c : kMergeCases) {
        SCOPED_TRACE(c.what);
        CSplicer splicer;
        splicer.m_SourceSubs = c.source;
        splicer.m_AddSubs = c.add;
        EXPECT_EQ(splicer.Merge(), 0);
        ExpectRecords(splicer.m_SourceSubs, c.expected);
        ExpectRecords(splicer.m_AddSubs, c.add);
        // A second merge appends nothing.
        EXPECT_EQ(splicer.Merge(), 0);
        ExpectRecords(splicer.m_SourceSubs, c.expected);
    }
}

TEST_F(MergeTest, MergeBeforeAnyAddedFileAppendsNothing) {
    CSplicer splicer;
    ASSERT_EQ(splicer.OpenSourceXml(Fixture("three_comments.xml")), 0);
    EXPECT_EQ(splicer.Merge(), 0);
    EXPECT_EQ(splicer.m_SourceSubs.size(), 3u);
}

// Random sets with many equal records (texts differ in few places) against the plain scan.
TEST_F(MergeTest, SameSequenceAsAPlainScan) {
    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<ZobexSubEx> source;
        std::vector<ZobexSubEx> add;
        for (int i = pick(30); i > 0; --i) source.push_back(Numbered(pick(20), pick(2)));
        for (int i = pick(30); i > 0; --i) add.push_back(Numbered(pick(25), pick(2)));
        for (ZobexSubEx& sub : add) {
            if (pick(4) == 0) sub.style.mode = u"4";
        }
        CSplicer splicer;
        splicer.m_SourceSubs = source;
        splicer.m_AddSubs = add;
        splicer.Merge();
        ExpectRecords(splicer.m_SourceSubs, ScanMerge(source, add));
    }
}

// Big enough that a merge costing the product of the sizes would not finish in a test run.
TEST_F(MergeTest, LargeSetsMergeInLinearTime) {
    constexpr int kCount = 200000;
    CSplicer splicer;
    splicer.m_SourceSubs.reserve(kCount);
    splicer.m_AddSubs.reserve(kCount);
    for (int i = 0; i < kCount; ++i) splicer.m_SourceSubs.push_back(Numbered(2 * i));
    // Every other added record is already there; the others are new.
    for (int i = 0; i < kCount; ++i) splicer.m_AddSubs.push_back(Numbered(i % 2 ? i : 2 * i));
    ASSERT_EQ(splicer.Merge(), 0);
    // The odd numbers below kCount follow the working set, in order.
    ASSERT_EQ(splicer.m_SourceSubs.size(), static_cast<size_t>(kCount + kCount / 2));
    EXPECT_EQ(Describe(splicer.m_SourceSubs[kCount]), Describe(Numbered(1)));
    EXPECT_EQ(Describe(splicer.m_SourceSubs.back()), Describe(Numbered(kCount - 1)));
}

// The same with a working set of one record many times over: each search must stop at the
// first copy, not walk past all of them.
TEST_F(MergeTest, IdenticalRecordsMergeInLinearTime) {
    constexpr size_t kCount = 300000;
    CSplicer splicer;
    splicer.m_SourceSubs.assign(kCount, Numbered(7));
    splicer.m_AddSubs.assign(kCount, Numbered(7));
    splicer.m_AddSubs.push_back(Numbered(8));
    splicer.m_AddSubs.push_back(Numbered(8));
    ASSERT_EQ(splicer.Merge(), 0);
    ASSERT_EQ(splicer.m_SourceSubs.size(), kCount + 1);
    EXPECT_EQ(Describe(splicer.m_SourceSubs.back()), Describe(Numbered(8)));
}

}  // namespace
