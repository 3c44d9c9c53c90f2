// SPDX-License-Identifier: MIT
// The preview's frames: a comment shows at its time in its band of the frame, in its colour,
// and not before or after; the background colour or picture fills the rest.
#include <gtest/gtest.h>

#include <string>

#include "subtitles/AssConverter.h"
#include "subtitles/PreviewRenderer.h"

namespace {

constexpr std::uint32_t kBackground = 0x102030;

// The subtitle text of one site-format comment at playTime seconds, in the default settings.
std::string OneComment(const char16_t* playTime, const char16_t* mode,
                       const char16_t* color = u"16711680") {
    ZobexSubEx sub;
    sub.playTime = playTime;
    sub.style.fontsize = u"25";
    sub.style.color = color;
    sub.style.mode = mode;
    sub.message = u"预览测试";
    CAssConverter converter{SubtitleSettings()};
    converter.AddRecord(sub, RecordKind::Site);
    return converter.ToText();
}

// The bounds of the pixels that differ from the background; right < left when none do.
struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

Bounds Drawn(const std::vector<std::uint32_t>& frame, int width, std::uint32_t background) {
    Bounds bounds;
    for (size_t i = 0; i < frame.size(); ++i) {
        if ((frame[i] & 0xFFFFFF) == background) continue;
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, x);
        bounds.top = std::min(bounds.top, y);
        bounds.bottom = std::max(bounds.bottom, y);
    }
    return bounds;
}

}  // namespace

// Each case: a comment's mode and time, the moment drawn, and the rows it must stay within
// (none drawn when lowRow > highRow).
TEST(PreviewRendererTest, DrawsACommentInItsBandAtItsTimeOnly) {
    const struct {
        const char* name;
        const char16_t* mode;
        long long ms;
        int lowRow, highRow;
    } cases[] = {
        {"top before its time", u"5", 1999, 1, 0},
        {"top at its time", u"5", 2000, 0, 45},
        {"top near its end", u"5", 4900, 0, 45},
        {"top after its end", u"5", 5001, 1, 0},
        {"bottom at its time", u"4", 2500, 384 - 45, 383},
        {"scrolling half way", u"1", 3500, 0, 45},
        {"scrolling before its time", u"1", 1000, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPreviewRenderer renderer;
        renderer.SetBackgroundColor(kBackground);
        ASSERT_TRUE(renderer.Load(OneComment(u"2", c.mode), 512, 384));
        const auto& frame = renderer.RenderFrame(c.ms);
        ASSERT_EQ(frame.size(), 512u * 384u);
        const Bounds drawn = Drawn(frame, 512, kBackground);
        EXPECT_EQ(renderer.LastFrameHadSubtitles(), c.lowRow <= c.highRow);
        if (c.lowRow > c.highRow) {
            EXPECT_TRUE(drawn.Empty());
            continue;
        }
        ASSERT_FALSE(drawn.Empty());
        EXPECT_GE(drawn.top, c.lowRow);
        EXPECT_LE(drawn.bottom, c.highRow);
        EXPECT_GT(drawn.bottom - drawn.top, 10);  // a line of text, not a stray pixel
    }
}

TEST(PreviewRendererTest, StaticCommentIsCentredAndInItsColour) {
    CPreviewRenderer renderer;
    renderer.SetBackgroundColor(0);
    ASSERT_TRUE(renderer.Load(OneComment(u"0", u"5", u"16711680"), 512, 384));
    const auto& frame = renderer.RenderFrame(1000);
    const Bounds drawn = Drawn(frame, 512, 0);
    ASSERT_FALSE(drawn.Empty());
    EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 256.0, 4.0);
    // Inside the glyphs the fill is pure red; the outline around them is dark.
    int red = 0;
    for (std::uint32_t px : frame)
        if ((px & 0xFFFFFF) == 0xFF0000) ++red;
    EXPECT_GT(red, 20);
}

TEST(PreviewRendererTest, PictureShowsBehindTheSubtitles) {
    CPreviewRenderer renderer;
    ASSERT_TRUE(renderer.Load(OneComment(u"0", u"4"), 64, 48));
    std::vector<std::uint32_t> picture(64 * 48);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint32_t>(i * 37);
    renderer.SetBackgroundPicture(picture);
    const auto& frame = renderer.RenderFrame(10000);  // after the comment: the picture alone
    ASSERT_EQ(frame.size(), picture.size());
    for (size_t i = 0; i < frame.size(); ++i) ASSERT_EQ(frame[i], 0xFF000000u | picture[i]) << i;
    // A picture of another size is no picture: the colour shows again.
    renderer.SetBackgroundColor(kBackground);
    renderer.SetBackgroundPicture(std::vector<std::uint32_t>(10, 0xFFFFFF));
    EXPECT_EQ(renderer.RenderFrame(10000).front(), 0xFF000000u | kBackground);
}
