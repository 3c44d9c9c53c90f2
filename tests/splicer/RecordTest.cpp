// SPDX-License-Identifier: MIT
// The comment record's equality and the value semantics of the two classes.
#include "tests/splicer/SplicerTestSupport.h"

namespace {

const ZobexSubEx kBase = Sub(u"12.5", u"text", u"25", u"16777215", u"1", u"1367400000");

struct EqualityCase {
    const char* what;
    ZobexSubEx other;
    bool equal;
};

ZobexSubEx With(void (*change)(ZobexSubEx&)) {
    ZobexSubEx sub = kBase;
    change(sub);
    return sub;
}

const EqualityCase kEqualityCases[] = {
    {"same", kBase, true},
    {"isCData differs", With([](ZobexSubEx& s) { s.isCData = 1; }), true},
    {"playTime notation", With([](ZobexSubEx& s) { s.playTime = u"12.50"; }), false},
    {"message case", With([](ZobexSubEx& s) { s.message = u"Text"; }), false},
    {"message trailing blank", With([](ZobexSubEx& s) { s.message = u"text "; }), false},
    {"fontsize", With([](ZobexSubEx& s) { s.style.fontsize = u"18"; }), false},
    {"color", With([](ZobexSubEx& s) { s.style.color = u"0xFFFFFF"; }), false},
    {"mode", With([](ZobexSubEx& s) { s.style.mode = u"4"; }), false},
    {"times", With([](ZobexSubEx& s) { s.times = u"1367400001"; }), false},
};

TEST(RecordTest, EqualityComparesTheSixTextsCodeUnitByCodeUnit) {
    for (const EqualityCase& c : kEqualityCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kBase == c.other, c.equal);
        EXPECT_EQ(c.other == kBase, c.equal);
    }
}

TEST(RecordTest, NewObjectsHoldNothing) {
    CSplicer splicer;
    CNicoSplicer nico;
    EXPECT_TRUE(splicer.m_AddSubs.empty() && splicer.m_SourceSubs.empty());
    EXPECT_TRUE(nico.m_AddSubs.empty() && nico.m_SourceSubs.empty());
    const ZobexSubEx cleared;
    EXPECT_EQ(Describe(cleared), Describe(Sub(u"", u"", u"", u"", u"", u"")));
}

TEST(RecordTest, CopiesAreIndependent) {
    CSplicer first;
    first.InsertSub(kBase);
    first.m_AddSubs.push_back(kBase);

    CSplicer copy(first);
    copy.InsertSub(Sub(u"1", u"more", u"", u"", u"", u""));
    copy.m_SourceSubs[0].message = u"changed";
    EXPECT_EQ(first.m_SourceSubs.size(), 1u);
    EXPECT_EQ(first.m_SourceSubs[0].message, CString(u"text"));
    EXPECT_EQ(copy.m_AddSubs.size(), 1u);

    CSplicer assigned;
    assigned.InsertSub(Sub(u"9", u"old", u"", u"", u"", u""));
    assigned = first;
    ExpectRecords(assigned.m_SourceSubs, first.m_SourceSubs);
    ExpectRecords(assigned.m_AddSubs, first.m_AddSubs);

    CNicoSplicer nico;
    nico.m_SourceSubs.push_back(kBase);
    CNicoSplicer nicoCopy(nico);
    nicoCopy.m_SourceSubs.clear();
    EXPECT_EQ(nico.m_SourceSubs.size(), 1u);
    CNicoSplicer nicoAssigned;
    nicoAssigned = nico;
    ExpectRecords(nicoAssigned.m_SourceSubs, nico.m_SourceSubs);
}

TEST(RecordTest, InsertSubAppendsEvenAnEqualRecord) {
    CSplicer splicer;
    splicer.InsertSub(kBase);
    ZobexSubEx cdata = kBase;
    cdata.isCData = 1;
    splicer.InsertSub(cdata);
    ASSERT_EQ(splicer.m_SourceSubs.size(), 2u);
    EXPECT_EQ(splicer.m_SourceSubs[1].isCData, 1);
}

}  // namespace
