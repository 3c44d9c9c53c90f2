// SPDX-License-Identifier: MIT
// The layout on widths worked out by hand: rows, the moments a row frees, dropping, and a
// randomised check that no two placed comments ever overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "subtitles/CommentLayout.h"
#include "tests/subtitles/FixedWidthMeasure.h"

namespace {

// One comment of a case: start (hundredths), kind, number of characters, size class.
struct In {
    std::int64_t start;
    CommentKind kind;
    int chars;
    int sizeClass = kSizeMedium;
};

constexpr int kDropped = -1;

// With the default settings (512 x 384; sizes 15, 25, 37; line spacing 6, 10, 5; letter
// spacing 1, 1, 2; outline 1; 3 s) a medium comment of n characters is 26n + 2 wide and 27
// high and keeps 37 rows; a row of medium comments starts every 37 pixels.
struct Case {
    const char* name;
    std::vector<In> comments;
    std::vector<int> rows;  // the expected top of each, or kDropped
    double startFromWidthRate = 0;
    bool keepWhenFull = false;
};

// n one-character scrolling comments at time 0: ten fill the frame.
std::vector<In> ScrollsAtZero(int n) {
    return std::vector<In>(static_cast<size_t>(n), In{0, CommentKind::Scroll, 1});
}

const Case kCases[] = {
    {"two at once take two rows",
     {{0, CommentKind::Scroll, 5}, {0, CommentKind::Scroll, 5}},
     {0, 37}},
    {"an equal one follows once the first is in",
     {{0, CommentKind::Scroll, 4}, {100, CommentKind::Scroll, 4}},
     {0, 0}},
    {"an equal one still entering keeps the row",
     {{0, CommentKind::Scroll, 4}, {40, CommentKind::Scroll, 4}},
     {0, 37}},
    {"the preferred row is one the last has mostly left",
     {{0, CommentKind::Scroll, 4}, {100, CommentKind::Scroll, 4}},
     {0, 37},
     0.7},
    {"a crowded row is still used when no roomy one is left",
     {{0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {0, CommentKind::Scroll, 4},
      {100, CommentKind::Scroll, 4}},
     {0, 37, 74, 111, 148, 185, 222, 259, 296, 333, 0},
     0.7},
    {"a long one would catch a short one",
     {{0, CommentKind::Scroll, 2}, {100, CommentKind::Scroll, 30}},
     {0, 37}},
    {"a short one never catches a long one",
     {{0, CommentKind::Scroll, 30}, {200, CommentKind::Scroll, 2}},
     {0, 0}},
    {"top comments from the top, bottom ones from the bottom",
     {{0, CommentKind::Top, 3},
      {0, CommentKind::Top, 3},
      {0, CommentKind::Bottom, 3},
      {0, CommentKind::Bottom, 3}},
     {0, 37, 357, 320}},
    {"a static comment frees its row when it ends",
     {{0, CommentKind::Top, 3}, {299, CommentKind::Top, 3}, {300, CommentKind::Top, 3}},
     {0, 37, 0}},
    {"a static comment waits until the scrolling one passed its place",
     {{0, CommentKind::Scroll, 4}, {50, CommentKind::Top, 4}, {250, CommentKind::Top, 4}},
     {0, 37, 0}},
    {"a scrolling comment must not reach a static one",
     {{0, CommentKind::Top, 4}, {100, CommentKind::Scroll, 4}, {250, CommentKind::Scroll, 4}},
     {0, 37, 0}},
    {"rows follow the sizes",
     {{0, CommentKind::Scroll, 2, kSizeBig},
      {0, CommentKind::Scroll, 2, kSizeSmall},
      {0, CommentKind::Scroll, 2, kSizeMedium}},
     {0, 44, 67}},
    {"a full frame drops the next one",
     ScrollsAtZero(11),
     {0, 37, 74, 111, 148, 185, 222, 259, 296, 333, kDropped}},
};

SubtitleSettings SettingsOf(const Case& c) {
    SubtitleSettings settings;
    settings.startFromWidthRate = c.startFromWidthRate;
    settings.keepWhenFull = c.keepWhenFull;
    return settings;
}

// Comments with texts of "あ" repeated, their boxes set, for a list of inputs.
std::vector<SubtitleComment> Build(const std::vector<In>& inputs, const SubtitleSettings& settings,
                                   const CCommentLayout& layout) {
    std::vector<SubtitleComment> comments;
    for (const In& in : inputs) {
        SubtitleComment c;
        c.start = in.start;
        c.kind = in.kind;
        c.sizeClass = static_cast<std::uint8_t>(in.sizeClass);
        c.fontSize = settings.fontSize[in.sizeClass];
        layout.SetBox(c, std::u16string(static_cast<size_t>(in.chars), u'あ'));
        comments.push_back(c);
    }
    return comments;
}

TEST(CommentLayoutTest, RowsOfHandWorkedCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SubtitleSettings settings = SettingsOf(c);
        FixedWidthMeasure measure;
        CCommentLayout layout(settings, measure);
        std::vector<SubtitleComment> built = Build(c.comments, settings, layout);
        LayoutCounts counts;
        layout.Place(built, counts);
        int dropped = 0;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const SubtitleComment& got = built[i];
            if (c.rows[i] == kDropped) {
                ++dropped;
                EXPECT_EQ(got.fate, CommentFate::Dropped);
            } else {
                EXPECT_EQ(got.fate, CommentFate::Placed);
                EXPECT_EQ(got.y, c.rows[i]);
            }
        }
        EXPECT_EQ(counts.dropped, dropped);
        EXPECT_EQ(counts.placed, static_cast<std::int64_t>(c.rows.size()) - dropped);
    }
}

TEST(CommentLayoutTest, BoxesFollowTextAndSettings) {
    SubtitleSettings settings;
    FixedWidthMeasure measure;
    CCommentLayout layout(settings, measure);
    struct Row {
        std::u16string text;
        int sizeClass;
        int width;
        int height;
    };
    const Row rows[] = {
        {u"abcd", kSizeMedium, 4 * 26 + 2, 27},
        {u"ab", kSizeBig, 2 * 39 + 2, 39},
        {u"", kSizeSmall, 2, 17},
        {u"ab\ncdef", kSizeMedium, 4 * 26 + 2, 2 * 25 + 2},
        {u"ab\r\ncd\rx", kSizeMedium, 2 * 26 + 2, 3 * 25 + 2},
        {u"\U0001F600", kSizeMedium, 26 + 2, 27},  // one character, two code units
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.text).ToUtf8());
        SubtitleComment c;
        c.sizeClass = static_cast<std::uint8_t>(row.sizeClass);
        c.fontSize = settings.fontSize[row.sizeClass];
        layout.SetBox(c, row.text);
        EXPECT_EQ(c.width, row.width);
        EXPECT_EQ(c.height, row.height);
    }
}

TEST(CommentLayoutTest, SharedRowsWhenAskedForInsteadOfDropping) {
    Case full{"twelve at once", ScrollsAtZero(12), {}};
    full.keepWhenFull = true;
    SubtitleSettings settings = SettingsOf(full);
    FixedWidthMeasure measure;
    CCommentLayout layout(settings, measure);
    std::vector<SubtitleComment> built = Build(full.comments, settings, layout);
    LayoutCounts counts;
    layout.Place(built, counts);
    EXPECT_EQ(counts.placed, 10);
    EXPECT_EQ(counts.shared, 2);
    EXPECT_EQ(counts.dropped, 0);
    // The rows are taken in turn.
    EXPECT_EQ(built[10].fate, CommentFate::Shared);
    EXPECT_EQ(built[10].y, 0);
    EXPECT_EQ(built[11].y, 37);
}

// The box of a comment at time t, worked out from the motion's definition.
bool BoxAt(const SubtitleComment& c, const SubtitleSettings& s, double t, double& left) {
    const double duration =
        (c.kind == CommentKind::Scroll ? s.scrollSeconds : s.staticSeconds) * 100;
    if (t < c.start || t >= c.start + duration) return false;
    left = c.kind == CommentKind::Scroll
               ? s.videoWidth - (s.videoWidth + c.width) * (t - c.start) / duration
               : (s.videoWidth - c.width) / 2;
    return true;
}

TEST(CommentLayoutTest, RandomCommentsNeverOverlap) {
    for (const double rate : {0.0, 0.7}) {
        SCOPED_TRACE(rate);
        SubtitleSettings settings;
        settings.startFromWidthRate = rate;
        std::mt19937 random(20261216);
        std::vector<In> inputs;
        for (int i = 0; i < 400; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            inputs.push_back({std::uniform_int_distribution<std::int64_t>(0, 3000)(random),
                              kind < 6   ? CommentKind::Scroll
                              : kind < 8 ? CommentKind::Top
                                         : CommentKind::Bottom,
                              std::uniform_int_distribution<int>(1, 24)(random),
                              std::uniform_int_distribution<int>(0, 2)(random)});
        }
        std::sort(inputs.begin(), inputs.end(),
                  [](const In& a, const In& b) { return a.start < b.start; });
        FixedWidthMeasure measure;
        CCommentLayout layout(settings, measure);
        std::vector<SubtitleComment> built = Build(inputs, settings, layout);
        LayoutCounts counts;
        layout.Place(built, counts);
        EXPECT_EQ(counts.placed + counts.dropped, 400);
        EXPECT_GT(counts.placed, 100);
        EXPECT_GT(counts.dropped, 0);  // the frame was crowded enough to test the limits

        const std::vector<SubtitleComment>& all = built;
        int overlaps = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const SubtitleComment& a = all[i];
            if (a.fate != CommentFate::Placed) continue;
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.y + a.height, settings.videoHeight);
            for (size_t j = i + 1; j < all.size(); ++j) {
                const SubtitleComment& b = all[j];
                if (b.fate != CommentFate::Placed) continue;
                if (a.y >= b.y + b.height || b.y >= a.y + a.height) continue;
                for (double t = b.start; t < b.start + 300; t += 0.5) {
                    double la = 0, lb = 0;
                    if (!BoxAt(a, settings, t, la) || !BoxAt(b, settings, t, lb)) continue;
                    if (la < lb + b.width && lb < la + a.width) {
                        ++overlaps;
                        ADD_FAILURE() << "comments " << i << " and " << j << " overlap at " << t;
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(overlaps, 0);
    }
}

}  // namespace
