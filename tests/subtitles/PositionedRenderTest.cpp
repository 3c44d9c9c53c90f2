// SPDX-License-Identifier: MIT
// Positioned comments as libass draws them: where, how long, how clear and how turned their
// payload says; emoji drawn as glyphs; and frames of real files into pictures for the manual.
#include <gtest/gtest.h>

#include <string>

#include "splicer/Splicer.h"
#include "subtitles/AssConverter.h"
#include "subtitles/FontMetrics.h"
#include "tests/RealData.h"
#include "tests/subtitles/LibassFrame.h"

namespace {

ZobexSubEx Positioned(const std::u16string& payload, const char16_t* time = u"0") {
    ZobexSubEx sub;
    sub.playTime = time;
    sub.style.fontsize = u"25";
    sub.style.color = u"16777215";
    sub.style.mode = u"7";
    sub.message = payload;
    return sub;
}

// A frame of 640 x 360 with a player of the same size, so that player pixels are frame
// pixels.
SubtitleSettings OneToOne() {
    SubtitleSettings settings;
    settings.utf8 = true;
    settings.videoWidth = settings.playerWidth = 640;
    settings.videoHeight = settings.playerHeight = 360;
    return settings;
}

// The text of one positioned comment alone.
std::string Convert(const std::u16string& payload, SubtitleSettings settings = OneToOne()) {
    CAssConverter converter(settings);
    converter.AddRecord(Positioned(payload), RecordKind::Site);
    EXPECT_EQ(converter.Positioned().size(), 1u);
    return converter.ToText();
}

TEST(PositionedRenderTest, ShownWhereTheirPayloadSays) {
    struct Row {
        std::u16string payload;
        long long ms;
        int left, top;  // where the text's box starts, give or take a few pixels of bearing
    };
    const Row rows[] = {
        {u"[0.5,0.5,\"1-1\",4,\"位置\"]", 1000, 320, 180},         // shares of the player
        {u"[100,50,\"1-1\",4,\"位置\"]", 1000, 100, 50},           // player pixels
        {u"[\"0.25\",\"40\",\"1-1\",4,\"位置\"]", 1000, 160, 40},  // numbers as texts
        // A move from (0, 0) to (400, 200) over 1 s after 0.5 s.
        {u"[0,0,\"1-1\",4,\"移动\",0,0,400,200,1000,500]", 200, 0, 0},
        {u"[0,0,\"1-1\",4,\"移动\",0,0,400,200,1000,500]", 1000, 200, 100},
        {u"[0,0,\"1-1\",4,\"移动\",0,0,400,200,1000,500]", 3000, 400, 200},
        // A path goes from its first point to its last.
        {u"[449,425,\"1-1\",4,\"路径\",0,0,0,0,1000,0,true,\"x\",1,\"M50,60L70,80L300,90\"]", 2000,
         300, 90},
    };
    LibassFrame frame(640, 360);
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.payload).ToUtf8() + " at " + std::to_string(row.ms));
        const Mask mask = frame.FrameAt(Convert(row.payload), row.ms);
        ASSERT_FALSE(mask.Empty());
        EXPECT_NEAR(mask.left, row.left, 6);
        EXPECT_NEAR(mask.top, row.top, 8);
    }
}

TEST(PositionedRenderTest, ShownForTheirTimeFadingAndTurning) {
    LibassFrame frame(640, 360);
    // 2.5 s long.
    const std::string shown = Convert(u"[100,100,\"1-1\",2.5,\"时间\"]");
    EXPECT_FALSE(frame.FrameAt(shown, 2400).Empty());
    EXPECT_TRUE(frame.FrameAt(shown, 2600).Empty());
    // From clear to opaque: nothing at the start, something later.
    const std::string fading = Convert(u"[100,100,\"0-1\",4,\"淡入\"]");
    EXPECT_TRUE(frame.FrameAt(fading, 0).Empty());
    EXPECT_FALSE(frame.FrameAt(fading, 3000).Empty());
    // Turned 90 degrees clockwise about its top left: it runs down from there.
    const Mask flat = frame.FrameAt(Convert(u"[100,100,\"1-1\",4,\"旋转旋转旋转\"]"), 1000);
    const Mask turned = frame.FrameAt(Convert(u"[100,100,\"1-1\",4,\"旋转旋转旋转\",90]"), 1000);
    ASSERT_FALSE(flat.Empty());
    ASSERT_FALSE(turned.Empty());
    EXPECT_GT(turned.bottom - turned.top, 2 * (turned.right - turned.left));
    EXPECT_GE(turned.top, 95);
    EXPECT_NEAR(turned.bottom - turned.top, flat.right - flat.left, 8);
    // Turned about Y by 60 degrees: about half as wide (less in perspective), not gone.
    const Mask aside = frame.FrameAt(Convert(u"[100,100,\"1-1\",4,\"旋转旋转旋转\",0,60]"), 1000);
    ASSERT_FALSE(aside.Empty());
    EXPECT_LT(aside.right - aside.left, 0.65 * (flat.right - flat.left));
    EXPECT_GT(aside.right - aside.left, 0.25 * (flat.right - flat.left));
    // Without outline it is narrower than with it.
    const Mask bare =
        frame.FrameAt(Convert(u"[100,100,\"1-1\",4,\"旋转旋转旋转\",0,0,100,100,0,0,false]"), 1000);
    EXPECT_LT(bare.right - bare.left, flat.right - flat.left);
}

TEST(PositionedRenderTest, EmojiAreDrawnAsGlyphsNotBoxes) {
    SubtitleSettings settings = OneToOne();
    {
        CFontMetrics probe(settings.fontName, settings.language, settings.emojiFont);
        if (!probe.HasEmojiFont()) GTEST_SKIP() << "the emoji font Symbola is not installed";
    }
    LibassFrame frame(640, 360);
    const auto draw = [&](const std::u16string& text) {
        return frame.FrameAt(
            Convert(u"[100,100,\"1-1\",4,\"" + text + u"\",0,0,100,100,0,0,false]", settings),
            1000);
    };
    // Two different emoji differ in their pixels; two boxes would not.
    const Mask laugh = draw(u"😂");
    const Mask cat = draw(u"🐱");
    ASSERT_FALSE(laugh.Empty());
    ASSERT_FALSE(cat.Empty());
    EXPECT_NE(laugh.on, cat.on);
}

// Super chats of a live recording: a box in the bottom left corner for their time, the next
// one above while it is shown, none below the price floor.
TEST(PositionedRenderTest, SuperChatsShowAsBoxesInTheCorner) {
    SubtitleSettings settings = OneToOne();
    const auto chat = [](const char16_t* ts, const char16_t* price, const char16_t* seconds) {
        LiveEvent event;
        const std::u16string markup = std::u16string(u"<sc ts=\"") + ts +
                                      u"\" user=\"观众\" price=\"" + price + u"\" time=\"" +
                                      seconds + u"\">";
        EXPECT_TRUE(ReadLiveEvent(u"sc", markup, u"留言", event));
        return event;
    };
    const auto render = [&](const SubtitleSettings& s, long long ms) {
        CAssConverter converter(s);
        converter.AddLiveEvent(chat(u"1", u"30", u"4"));
        converter.AddLiveEvent(chat(u"2", u"100", u"2"));
        LibassFrame frame(640, 360);
        return frame.FrameAt(converter.ToText(), ms);
    };
    EXPECT_TRUE(render(settings, 500).Empty());
    const Mask one = render(settings, 1500);
    ASSERT_FALSE(one.Empty());
    EXPECT_LT(one.left, 40);
    EXPECT_GT(one.top, 180);
    EXPECT_GE(one.bottom, 300);
    // The second stands above the first.
    const Mask two = render(settings, 2500);
    EXPECT_LT(two.top, one.top - 30);
    EXPECT_TRUE(render(settings, 5500).Empty());
    // A floor above the first one's price leaves only the second.
    settings.priceFloor = 50;
    EXPECT_TRUE(render(settings, 1500).Empty());
    EXPECT_FALSE(render(settings, 2500).Empty());
}

// Pictures of frames at 1920 x 1080 for the manual, written into docs/ when the real files
// are there.
TEST(PositionedRenderTest, PicturesOfRealFiles) {
    REQUIRE_REAL_DATA();
    const std::string real = REAL_DATA_DIR;
    CCompactSplicer file;
    ASSERT_EQ(file.OpenSourceXml(CString::FromUtf8(real + "/bili_2170097.xml")), 0);
    SubtitleSettings given;
    given.utf8 = true;
    const SubtitleSettings settings = given.ForFrame(1920, 1080);
    CAssConverter converter(settings);
    for (const ZobexSubEx& sub : file.m_SourceSubs) converter.AddRecord(sub, RecordKind::Site);
    const std::string text = converter.ToText();
    ASSERT_EQ(converter.Positioned().size(), 77u);
    ASSERT_EQ(converter.Counts().unreadablePositioned, 0);
    // A moment with positioned comments on screen, and the frame shows them.
    const PositionedComment& some = converter.Positioned()[converter.Positioned().size() / 2];
    const long long ms = some.start * 10 + 1000;
    LibassFrame frame(1920, 1080);
    EXPECT_FALSE(frame.FrameAt(text, ms).Empty());
    EXPECT_TRUE(frame.WritePng(text, ms, TEST_OUTPUT_DIR "/positioned-1920x1080.png"));

    // A live recording's super chats in the corner among its comments.
    CCompactSplicer live;
    ASSERT_EQ(live.OpenSourceXml(CString::FromUtf8(real + "/live_biliup_style_edited.xml")), 0);
    CAssConverter recording(settings);
    for (const ZobexSubEx& sub : live.m_SourceSubs) recording.AddRecord(sub, RecordKind::Site);
    for (const CompactHead& head : live.m_Heads) {
        LiveEvent event;
        if (ReadLiveEvent(head.name.str(), head.markup.str(), head.text.str(), event))
            recording.AddLiveEvent(event);
    }
    const std::string withChats = recording.ToText();
    EXPECT_EQ(recording.Counts().live, 6);
    EXPECT_TRUE(frame.WritePng(withChats, 11000, TEST_OUTPUT_DIR "/superchats-1920x1080.png"));
}

}  // namespace
