// SPDX-License-Identifier: MIT
// Ordering the result list by a column.
#include <algorithm>
#include <functional>

#include "DocumentTest.h"
#include "document/CompareOperatorForCZobexDoc.h"
#include "document/SortKey.h"

using SortTest = DocumentTest;

TEST_F(SortTest, ColumnExamples) {
    struct Case {
        const char* name;
        int column;
        std::vector<SubItem> subs;
        std::vector<int> expected;
    } const cases[] = {
        {"play time as numbers", 1, {MakeSub(u"10", u"a"), MakeSub(u"9.5", u"b")}, {1, 0}},
        {"message code unit order",
         2,
         {MakeSub(u"0", u"b"), MakeSub(u"0", u"a"), MakeSub(u"0", u"B")},
         {2, 1, 0}},
        {"colour as text",
         3,
         {MakeSub(u"0", u"", u"255"), MakeSub(u"0", u"", u"16711680")},
         {1, 0}},
        {"font size as text",
         4,
         {MakeSub(u"0", u"", u"0", u"25"), MakeSub(u"0", u"", u"0", u"100")},
         {1, 0}},
        {"mode",
         5,
         {MakeSub(u"0", u"", u"0", u"25", u"5"), MakeSub(u"0", u"", u"0", u"25", u"1")},
         {1, 0}},
        {"times",
         6,
         {MakeSub(u"0", u"", u"0", u"25", u"1", u"2021"),
          MakeSub(u"0", u"", u"0", u"25", u"1", u"2020")},
         {1, 0}},
        {"index column", 0, {MakeSub(u"1"), MakeSub(u"0")}, {0, 1}},
        {"column above 6", 9, {MakeSub(u"1"), MakeSub(u"0")}, {0, 1}},
        {"unicode above surrogates",
         2,
         {MakeSub(u"0", u"\uFF21"), MakeSub(u"0", u"\U0001F600")},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecords(c.subs);
        if (c.column == 0 || c.column > 6) doc.m_Results = {1, 0};
        doc.SortResults(c.column);
        EXPECT_EQ(doc.m_Results, c.expected);
        doc.SortResults(c.column);  // the same header again: the same order
        EXPECT_EQ(doc.m_Results, c.expected);
    }
}

TEST_F(SortTest, SecondSortKeepsTiesInTheFirstOrder) {
    LoadRecords({
        MakeSub(u"0", u"a", u"255", u"25", u"5"),
        MakeSub(u"0", u"b", u"16711680", u"25", u"1"),
        MakeSub(u"0", u"c", u"255", u"25", u"1"),
        MakeSub(u"0", u"d", u"16711680", u"25", u"4"),
    });
    doc.SortResults(5);
    doc.SortResults(3);
    EXPECT_EQ(ShownMessages(), (std::vector<std::u16string>{u"b", u"d", u"c", u"a"}));
}

TEST_F(SortTest, IndexColumnListsUntickedFirstEachInFileOrder) {
    LoadNumbered(6);
    doc.SortResults(2);
    std::reverse(doc.m_Results.begin(), doc.m_Results.end());
    doc.SetTicked(4, 0);
    doc.SetTicked(1, 0);
    doc.SortResults(0);
    EXPECT_EQ(doc.m_Results, (std::vector<int>{1, 4, 0, 2, 3, 5}));
}

TEST_F(SortTest, EmptyResultListOnlyRefreshes) {
    for (int column : {0, 1, 2, 7}) {
        const int updates = view.updates;
        doc.SortResults(column);
        EXPECT_TRUE(doc.m_Results.empty());
        EXPECT_EQ(view.updates, updates + 1);
    }
}

// Reading each key once gives the order of a stable sort that parses at every comparison,
// also with many ties, texts without numbers, and play times that do not order (nan).
TEST_F(SortTest, KeyedSortEqualsParsingAtEveryComparison) {
    const char16_t* const times[] = {u"1",   u"1.0", u"x",    u"",     u" 2",  u"2abc", u"-0",
                                     u"0",   u"nan", u"1e1",  u"10",   u"inf", u"-inf", u"3",
                                     u"nan", u"0.5", u"junk", u"1.00", u"2",   u"-nan"};
    const char16_t* const texts[] = {u"b", u"a", u"", u"B", u"a", u"ab", u"b"};
    std::vector<SubItem> subs;
    for (int i = 0; i < 300; ++i) {
        subs.push_back(MakeSub(times[(i * 13) % 20], texts[(i * 3) % 7], texts[(i * 5) % 7],
                               texts[i % 7], texts[(i / 3) % 7], texts[(i / 5) % 7]));
    }
    LoadRecords(subs);
    for (int i = 0; i < 300; i += 4) doc.SetTicked(i, 0);
    for (int column = 0; column <= 6; ++column) {
        SCOPED_TRACE(column);
        // A scrambled start, so that stability shows.
        std::vector<int> start(300);
        for (int i = 0; i < 300; ++i) start[i] = (i * 37) % 300;
        std::vector<int> reference = start;
        std::stable_sort(reference.begin(), reference.end(),
                         std::cref(*doc.m_SortOperators[column]));
        doc.m_Results = start;
        doc.SortResults(column);
        EXPECT_EQ(doc.m_Results, reference);
    }
}

// The keys the sort compares order every pair of values as the values themselves do: numbers
// of both signs, zeros of both signs, the largest finite values; texts that differ in the
// first four code units or only after them, prefixes, U+0000 (which ties with the padding of
// a short text) and units above 0x7FFF, which order as unsigned values.
TEST(SortKeyTest, KeysOrderAsTheirValues) {
    const double numbers[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.5,
                              -0.5,
                              1e-300,
                              -1e-300,
                              1.7976931348623157e308,
                              -1.7976931348623157e308,
                              3600.25,
                              3600.26};
    for (double a : numbers) {
        for (double b : numbers) {
            SCOPED_TRACE(testing::Message() << a << " vs " << b);
            EXPECT_EQ(NumberSortKey(a) < NumberSortKey(b), a < b);
        }
    }
    const std::u16string texts[] = {u"",
                                    u"a",
                                    std::u16string(1, u'\0'),
                                    u"ab",
                                    u"abc",
                                    u"abcd",
                                    u"abcde",
                                    u"abcdf",
                                    std::u16string(u"ab\0", 3),
                                    u"\u7A7A",
                                    u"\U0001F600",
                                    u"\uFFFF",
                                    u"abcd\uFFFF",
                                    u"B",
                                    u"abcdX",
                                    u"2012-05-13 14:22:33",
                                    u"2012-05-13 14:22:34",
                                    u"2012-05-13 14:22:3",
                                    u"2012-05-13 14\uFFFF",
                                    u"abcdefgh\u0001",
                                    u"abcdefgh\uFF01",
                                    u"abcdefg"};
    for (const std::u16string& a : texts) {
        for (const std::u16string& b : texts) {
            SCOPED_TRACE(testing::Message() << a.size() << " units vs " << b.size());
            EXPECT_EQ(TextSortKey(a) < TextSortKey(b), std::u16string_view(a) < b);
        }
    }
}

// Long result lists go through the radix sorts down several blocks of units: the order stays
// the one a stable sort reading the keys at every comparison gives, ties included.
TEST_F(SortTest, LongListsSortAsOneStableSort) {
    const char16_t* const times[] = {u"1", u"-0", u"0", u"2.5", u"-3", u"x", u"1e400", u"0.1"};
    const char16_t* const texts[] = {u"abcdX",
                                     u"2012-05-13 14:22:33",
                                     u"abc",
                                     u"\u8349",
                                     u"\U0001F600",
                                     u"",
                                     u"2012-05-13 14:22:3",
                                     u"2012-05-13 14:23"};
    constexpr int kCount = 3 << 15;
    for (int i = 0; i < kCount; ++i) {
        doc.m_AllSubs.push_back(MakeSub(times[(i * 7) % 8], texts[(i * 3) % 8], texts[(i / 3) % 8],
                                        texts[i % 8], texts[(i / 5) % 8], texts[(i / 7) % 8]));
        if (i % 3 == 0) doc.m_AllSubs.back().ticked = 0;
    }
    for (int column = 0; column <= 6; ++column) {
        SCOPED_TRACE(column);
        std::vector<int> start(kCount);
        for (int i = 0; i < kCount; ++i) start[i] = static_cast<int>((i * 7919LL) % kCount);
        std::vector<int> reference = start;
        std::stable_sort(reference.begin(), reference.end(),
                         std::cref(*doc.m_SortOperators[column]));
        doc.m_Results = start;
        doc.SortResults(column);
        EXPECT_EQ(doc.m_Results, reference);
    }
}

// Texts that could order differently in a radix sort than in a comparison sort, many copies of
// each in a scrambled order: equal texts, the empty text, texts equal in their first four or
// eight units, prefixes of each other, U+0000 inside and at the end (where it meets the
// padding of a shorter text), surrogates and units above 0x7FFF, and texts that share more
// units than the radix sort follows.
TEST_F(SortTest, RadixSortedTextsOrderAsComparedTexts) {
    const std::u16string longPrefix(300, u'\u8349');
    const std::u16string texts[] = {u"",
                                    u"a",
                                    u"ab",
                                    std::u16string(u"ab\0", 3),
                                    std::u16string(u"ab\0\0", 4),
                                    std::u16string(u"ab\0\0\0", 5),
                                    std::u16string(u"\0", 1),
                                    std::u16string(u"a\0b", 3),
                                    u"abcd",
                                    u"abcde",
                                    u"abcdf",
                                    u"abcdefgh",
                                    u"abcdefgh\u0001",
                                    u"abcdefgh\uFF01",
                                    u"abcdefghi",
                                    u"2012-05-13 14:22:33",
                                    u"2012-05-13 14:22:3",
                                    u"2012-05-13 14:23",
                                    u"\U0001F600",
                                    u"\U0001F600\U0001F601",
                                    u"\uFF21",
                                    u"\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF",
                                    std::u16string(1, char16_t{0xD800}),
                                    longPrefix,
                                    longPrefix + u"a",
                                    longPrefix + u"B",
                                    longPrefix.substr(0, 257)};
    const int kinds = static_cast<int>(std::size(texts));
    // Straight into the document: a file cannot hold U+0000 or a lone surrogate.
    for (int i = 0; i < 4000; ++i) {
        doc.m_AllSubs.push_back(MakeSub(u"0"));
        doc.m_AllSubs.back().message = CString(texts[(i * 7) % kinds]);
    }
    std::vector<int> start(doc.m_AllSubs.size());
    for (int i = 0; i < static_cast<int>(start.size()); ++i) start[i] = (i * 1013) % 4000;
    std::vector<int> reference = start;
    std::stable_sort(reference.begin(), reference.end(), std::cref(*doc.m_SortOperators[2]));
    doc.m_Results = start;
    doc.SortResults(2);
    EXPECT_EQ(doc.m_Results, reference);
}

// Texts that are no decimal number sort as 0, so one of them cannot break the ascending order
// of the rest; a value beyond the range of double sorts last.
TEST_F(SortTest, PlayTimesOutsideTheDecimalGrammarSortAsZero) {
    LoadRecords({MakeSub(u"5"), MakeSub(u"nan"), MakeSub(u"3"), MakeSub(u"1e400"), MakeSub(u"0x10"),
                 MakeSub(u"-inf"), MakeSub(u"1"), MakeSub(u"-1")});
    doc.SortResults(1);
    EXPECT_EQ(doc.m_Results, (std::vector<int>{7, 1, 4, 5, 6, 2, 0, 3}));
}

TEST_F(SortTest, SortingAddsNoHistoryEntry) {
    LoadNumbered(4);
    doc.SortResults(1);
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_FALSE(doc.IsModified());
}
