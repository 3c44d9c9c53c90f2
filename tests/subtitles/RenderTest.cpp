// SPDX-License-Identifier: MIT
// The written files as libass renders them: every placed comment shows at its time and
// place, no two comments' pixels meet, typed braces and backslashes show as text, the font
// metrics do not under-estimate rendered widths, and a frame of a real file as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "subtitles/AssConverter.h"
#include "subtitles/AssWriter.h"
#include "subtitles/FontMetrics.h"
#include "tests/RealData.h"
#include "tests/subtitles/LibassFrame.h"

namespace {

ZobexSubEx Record(const std::u16string& playTime, const char16_t* fontsize, const char16_t* mode,
                  const std::u16string& message) {
    ZobexSubEx sub;
    sub.playTime = playTime;
    sub.style.fontsize = fontsize;
    sub.style.color = u"16777215";
    sub.style.mode = mode;
    sub.message = message;
    return sub;
}

// The events of the converter's text in file order: the comments placed, in time order.
std::vector<const SubtitleComment*> Shown(const CAssConverter& converter) {
    std::vector<const SubtitleComment*> shown;
    for (const SubtitleComment& c : converter.Comments())
        if (c.fate == CommentFate::Placed) shown.push_back(&c);
    return shown;
}

// Checks that the events of text shown at ms have no pixel in common; returns how many
// were shown.
int CheckApartAt(LibassFrame& frame, const std::vector<const SubtitleComment*>& shown,
                 const CCommentLayout& layout, long long ms) {
    std::vector<std::pair<size_t, Mask>> masks;
    for (size_t i = 0; i < shown.size(); ++i) {
        const SubtitleComment& c = *shown[i];
        if (ms < c.start * 10 || ms >= (c.start + layout.DurationOf(c.kind)) * 10) continue;
        masks.emplace_back(i, frame.EventAt(i, ms));
    }
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b)
            EXPECT_FALSE(masks[a].second.Overlaps(masks[b].second))
                << "events " << masks[a].first << " and " << masks[b].first << " meet at " << ms
                << " ms";
    return static_cast<int>(masks.size());
}

const std::u16string kTexts[] = {
    u"前方高能", u"ハム太郎すげー",       u"hello world",    u"233333",     u"BGM好听",
    u"草",       u"キンクマでけええええ", u"exciting! 弹幕", u"人参好きか", u"WWWWWWWWWWWWWW",
};

TEST(RenderTest, PlacedCommentsShowAtTheirTimeAndPlaceAndNeverMeet) {
    SubtitleSettings settings;
    settings.utf8 = true;
    CAssConverter converter(settings);
    const char16_t* sizes[] = {u"15", u"25", u"37"};
    const char16_t* modes[] = {u"1", u"1", u"1", u"4", u"5", u"6"};
    for (int i = 0; i < 60; ++i) {
        const std::u16string time = CString::FromUtf8(std::to_string(i * 0.17)).str();
        converter.AddRecord(Record(time, sizes[i * 7 % 3], modes[i * 5 % 6], kTexts[i % 10]),
                            RecordKind::Site);
    }
    const std::string text = converter.ToText();
    const std::vector<const SubtitleComment*> shown = Shown(converter);
    ASSERT_GT(shown.size(), 30u);
    const CCommentLayout& layout = converter.GetLayout();

    LibassFrame frame(settings.videoWidth, settings.videoHeight);
    ASSERT_EQ(frame.LoadEvents(text), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const SubtitleComment& c = *shown[i];
        SCOPED_TRACE(CString(converter.TextOf(c)).ToUtf8());
        EXPECT_TRUE(frame.EventAt(i, c.start * 10 - 20).Empty());
        const long long middle = (c.start + layout.DurationOf(c.kind) / 2) * 10;
        const Mask mask = frame.EventAt(i, middle);
        ASSERT_FALSE(mask.Empty());
        // Inside its box, give or take a pixel of anti-aliasing.
        const double left = layout.LeftAt(c, middle / 10.0);
        EXPECT_GE(mask.left, left - 1);
        EXPECT_LE(mask.right, left + c.width + 1);
        EXPECT_GE(mask.top, c.y - 1);
        EXPECT_LE(mask.bottom, c.y + c.height + 1);
    }
    int most = 0;
    for (long long ms = 0; ms < 14000; ms += 100)
        most = std::max(most, CheckApartAt(frame, shown, layout, ms));
    EXPECT_GE(most, 8);  // many at once: the check saw a crowded frame
}

// Every comment of the real files rendered alone at the most crowded moments: no two meet,
// at the default size and at 1920 x 1080, for each row of reading areas and limits; the
// scrolling ones stay in their area and nothing enters the band kept free.
TEST(RenderTest, RealFilesNeverMeetForAnyAreaOrLimit) {
    REQUIRE_REAL_DATA();
    const std::string real = REAL_DATA_DIR;
    struct Options {
        double area, freeBottom, staticWait;
        int maxOnScreen;
    };
    const Options rows[] = {{1, 0, 0, 0}, {0.5, 0.15, 0, 0}, {1, 0, 0.5, 20}, {0.3, 0.1, 1, 8}};
    const char* files[] = {"bili_2170097.xml", "bili_1600157973.xml", "nico_sm60_commands.xml"};
    for (const char* name : files) {
        const bool nico = std::string(name).rfind("nico", 0) == 0;
        CCompactSplicer site;
        CNicoSplicer niconico;
        const CString path = CString::FromUtf8(real + "/" + name);
        ASSERT_EQ(nico ? niconico.OpenSourceXml(path) : site.OpenSourceXml(path), 0) << name;
        const std::vector<ZobexSubEx>& subs = nico ? niconico.m_SourceSubs : site.m_SourceSubs;
        for (const Options& row : rows) {
            for (const auto& [width, height] : {std::pair{512, 384}, std::pair{1920, 1080}}) {
                SCOPED_TRACE(std::string(name) + " area " + std::to_string(row.area) + " at " +
                             std::to_string(width) + "x" + std::to_string(height));
                SubtitleSettings given;
                given.utf8 = true;
                given.positionedOn = false;
                given.scrollArea = row.area;
                given.freeBottom = row.freeBottom;
                given.staticWait = row.staticWait;
                given.maxOnScreen = row.maxOnScreen;
                const SubtitleSettings settings = given.ForFrame(width, height);
                CAssConverter converter(settings);
                for (const ZobexSubEx& sub : subs)
                    converter.AddRecord(sub, nico ? RecordKind::Niconico : RecordKind::Site);
                const std::string text = converter.ToText();
                const std::vector<const SubtitleComment*> shown = Shown(converter);
                ASSERT_GT(shown.size(), 50u);
                const CCommentLayout& layout = converter.GetLayout();
                LibassFrame frame(width, height);
                ASSERT_EQ(frame.LoadEvents(text), shown.size());
                // The six most crowded moments, each a second into a comment's time.
                std::vector<std::pair<int, long long>> moments;
                for (const SubtitleComment* c : shown) {
                    const long long t = c->start + 100;
                    int count = 0;
                    for (const SubtitleComment* d : shown)
                        count += d->start <= t && t < d->start + layout.DurationOf(d->kind);
                    moments.emplace_back(-count, t);
                }
                std::sort(moments.begin(), moments.end());
                moments.resize(std::min<size_t>(moments.size(), 6));
                for (const auto& [crowd, t] : moments) {
                    EXPECT_EQ(CheckApartAt(frame, shown, layout, t * 10), -crowd);
                    if (row.maxOnScreen > 0) {
                        EXPECT_LE(-crowd, row.maxOnScreen);
                    }
                }
                const int band = height - static_cast<int>(std::lround(row.freeBottom * height));
                const int area = static_cast<int>(std::lround(row.area * height));
                for (size_t i = 0; i < shown.size(); i += 7) {
                    const SubtitleComment& c = *shown[i];
                    const Mask mask =
                        frame.EventAt(i, (c.start + layout.DurationOf(c.kind) / 2) * 10);
                    if (mask.Empty()) continue;
                    EXPECT_LE(mask.bottom, band + 1);
                    if (c.kind == CommentKind::Scroll) {
                        EXPECT_LE(mask.bottom, area + 1);
                    }
                }
            }
        }
    }
}

TEST(RenderTest, TypedBracesAndBackslashesShowAsText) {
    SubtitleSettings settings;
    settings.utf8 = true;
    struct Row {
        std::u16string message;
        int lines;
    };
    const Row rows[] = {
        {u"{\\pos(0,0)}x", 1}, {u"{\\fs80}big", 1}, {u"a\\Nb\\nc", 1},
        {u"a\\{b}", 1},        {u"line\nbreak", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.message).ToUtf8());
        CAssConverter converter(settings);
        converter.AddRecord(Record(u"1", u"25", u"5", row.message), RecordKind::Site);
        const std::string text = converter.ToText();
        const SubtitleComment& c = converter.Comments()[0];
        ASSERT_EQ(c.fate, CommentFate::Placed);
        LibassFrame frame(settings.videoWidth, settings.videoHeight);
        const Mask mask = frame.FrameAt(text, 2000);
        ASSERT_FALSE(mask.Empty());
        // Where the layout put it (not moved by a tag), as wide as the whole text measures
        // (the braces and the tag's letters drawn), and as high as its lines.
        const int left = converter.GetLayout().StaticLeft(c);
        EXPECT_GE(mask.left, left - 1);
        EXPECT_LE(mask.right, left + c.width + 1);
        EXPECT_GE(mask.right - mask.left + 1, c.width * 0.75);
        EXPECT_GE(mask.top, c.y - 1);
        EXPECT_LE(mask.bottom, c.y + c.height + 1);
        EXPECT_GE(mask.bottom - mask.top + 1, (row.lines - 1) * 25 + 12);
        EXPECT_LE(mask.bottom - mask.top + 1, row.lines * 25 + 4);
    }
}

TEST(RenderTest, FontMetricsDoNotUnderEstimateRenderedWidths) {
    SubtitleSettings settings;
    settings.utf8 = true;
    for (int& spacing : settings.wordSpacing) spacing = 0;
    settings.videoWidth = 1600;  // the frame rendered, so that pixels map one to one
    settings.videoHeight = 200;
    CFontMetrics metrics(settings.fontName);
    CCommentLayout layout(settings, metrics);
    const std::u16string samples[] = {
        u"前方高能弹幕好听",        // CJK
        u"ハム太郎すげーキンクマ",  // kana
        u"hello world, BGM!",       // Latin
        u"WWWWMMMM",                // wide Latin
        u"exciting 草 233",         // mixed
    };
    const std::string header = [&] {
        std::string h;
        CAssWriter(settings, layout).AppendHeader(h);
        return h;
    }();
    LibassFrame frame(settings.videoWidth, settings.videoHeight);
    for (const std::u16string& sample : samples) {
        for (const int size : {15, 25, 37, 60}) {
            SCOPED_TRACE(CString(sample).ToUtf8() + " at " + std::to_string(size));
            std::string line =
                "Dialogue: 0,0:00:00.00,0:00:05.00,Comment,,0,0,0,,{\\pos(10,10)\\bord0\\fs" +
                std::to_string(size) + "}";
            CAssWriter::AppendEscaped(sample, line);
            const Mask mask = frame.FrameAt(header + line + "\n", 1000);
            ASSERT_FALSE(mask.Empty());
            const double rendered = mask.right - mask.left + 1;
            const double measured = layout.Measure(sample, size, 0).width;
            EXPECT_GE(measured, rendered * 0.9);
            EXPECT_LE(measured, rendered * 1.5);  // a measure, not a blanket guess
        }
    }
}

TEST(RenderTest, FrameOfARealFile) {
    REQUIRE_REAL_DATA();
    CNicoSplicer file;
    ASSERT_EQ(file.OpenSourceXml(CString::FromUtf8(REAL_DATA_DIR "/nico_sm60_commands.xml")), 0);
    SubtitleSettings settings;
    settings.utf8 = true;
    CAssConverter converter(settings);
    for (const ZobexSubEx& sub : file.m_SourceSubs) converter.AddRecord(sub, RecordKind::Niconico);
    const std::string text = converter.ToText();
    const std::vector<const SubtitleComment*> shown = Shown(converter);
    ASSERT_GT(shown.size(), 100u);

    // The moment with the most comments on screen.
    const CCommentLayout& layout = converter.GetLayout();
    long long best = 0;
    int bestCount = 0;
    for (const SubtitleComment* c : shown) {
        const long long t = c->start + 100;
        int count = 0;
        for (const SubtitleComment* d : shown)
            count += d->start <= t && t < d->start + layout.DurationOf(d->kind);
        if (count > bestCount) bestCount = count, best = t;
    }
    LibassFrame frame(settings.videoWidth, settings.videoHeight);
    frame.LoadEvents(text);
    EXPECT_EQ(CheckApartAt(frame, shown, layout, best * 10), bestCount);
    EXPECT_FALSE(frame.FrameAt(text, best * 10).Empty());

    LibassFrame large(settings.videoWidth * 2, settings.videoHeight * 2);
    EXPECT_TRUE(large.WritePng(text, best * 10, TEST_OUTPUT_DIR "/subtitles-frame.png"));
}

}  // namespace
