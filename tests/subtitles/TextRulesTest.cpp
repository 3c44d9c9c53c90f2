// SPDX-License-Identifier: MIT
// Positioned comments' payloads as read, site texts as their player shows them, owner-script
// lines, and the settings scaled for a frame.
#include <gtest/gtest.h>

#include "platform/CString.h"
#include "subtitles/CommentText.h"
#include "subtitles/LiveEvent.h"
#include "subtitles/PositionedPayload.h"
#include "subtitles/SubtitleSettings.h"

namespace {

TEST(PositionedPayloadTest, ReadsEachItemAsThePlayerDoes) {
    struct Row {
        std::u16string json;
        bool readable;
        double x, y;
        bool xShare, yShare;
        double from, to, seconds;
        std::u16string text;
        bool moves;
        double toX;
        bool outline;
        size_t pathPoints;
    };
    const Row rows[] = {
        // Shares need a decimal point; "1" is a pixel, "1.0" the whole width.
        {u"[0.5,0.25,\"1-0\",3,\"a\"]", true, 0.5, 0.25, true, true, 1, 0, 3, u"a", false, 0, true,
         0},
        {u"[1,1.0,\"0.8\",2.5,\"b\"]", true, 1, 1, false, true, 0.8, 0.8, 2.5, u"b", false, 0, true,
         0},
        {u"[\"100\",\"0.5\",\"1-1\",\"4\",\"c\",30,45,200,\"0.1\",800,100,\"false\",\"黑体\",1]",
         true, 100, 0.5, false, true, 1, 1, 4, u"c", true, 200, false, 0},
        // Escapes in the text; a null duration keeps the default.
        {u"[10,20,\"1-1\",null,\"x\\\\n\\\"y\\u4e2d\"]", true, 10, 20, false, false, 1, 1, 4.5,
         u"x\\n\"y中", false, 0, true, 0},
        // A path; one cut short by the site keeps the points before the cut.
        {u"[449,425,\"1-1\",2,\"d\",0,0,0,0,500,0,true,\"微软雅黑\",1,\"M10,20L30,40\"]", true, 449,
         425, false, false, 1, 1, 2, u"d", true, 0, true, 2},
        {u"[449,425,\"1-1\",2,\"e\",0,0,0,0,500,0,true,\"微软雅黑\",1,\"M10,20L30,40L5", true, 449,
         425, false, false, 1, 1, 2, u"e", true, 0, true, 2},
        // Cut inside its last point, which may have lost digits: that point is left out.
        {u"[449,425,\"1-1\",2,\"f\",0,0,0,0,500,0,true,\"微软雅黑\",1,\"M10,20L30,4", true, 449,
         425, false, false, 1, 1, 2, u"f", true, 0, true, 1},
        // Unreadable: no array, too few items, a text cut short, a position that is no number,
        // a nested value.
        {u"弹幕", false, 0, 0, false, false, 1, 1, 4.5, u"", false, 0, true, 0},
        {u"[1,2,\"1-1\",3]", false, 0, 0, false, false, 1, 1, 4.5, u"", false, 0, true, 0},
        {u"[1,2,\"1-1\",3,\"cut", false, 0, 0, false, false, 1, 1, 4.5, u"", false, 0, true, 0},
        {u"[x,2,\"1-1\",3,\"t\"]", false, 0, 0, false, false, 1, 1, 4.5, u"", false, 0, true, 0},
        {u"[[1],2,\"1-1\",3,\"t\"]", false, 0, 0, false, false, 1, 1, 4.5, u"", false, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.json).ToUtf8());
        PositionedPayload p;
        ASSERT_EQ(ReadPositionedPayload(row.json, p), row.readable);
        if (!row.readable) continue;
        EXPECT_DOUBLE_EQ(p.x.value, row.x);
        EXPECT_DOUBLE_EQ(p.y.value, row.y);
        EXPECT_EQ(p.x.share, row.xShare);
        EXPECT_EQ(p.y.share, row.yShare);
        EXPECT_DOUBLE_EQ(p.opacityFrom, row.from);
        EXPECT_DOUBLE_EQ(p.opacityTo, row.to);
        EXPECT_DOUBLE_EQ(p.seconds, row.seconds);
        EXPECT_EQ(p.text, row.text);
        EXPECT_EQ(p.moves, row.moves);
        if (row.moves) {
            EXPECT_DOUBLE_EQ(p.toX.value, row.toX);
        }
        EXPECT_EQ(p.outline, row.outline);
        EXPECT_EQ(p.path.size(), row.pathPoints);
    }
    PositionedPayload p;
    ASSERT_TRUE(ReadPositionedPayload(
        u"[\"100\",\"0.5\",\"1-1\",\"4\",\"c\",30,45,200,\"0.1\",800,100,\"false\",\"黑体\",1]",
        p));
    EXPECT_DOUBLE_EQ(p.rotateZ, 30);
    EXPECT_DOUBLE_EQ(p.rotateY, 45);
    EXPECT_TRUE(p.toY.share);
    EXPECT_DOUBLE_EQ(p.moveMs, 800);
    EXPECT_DOUBLE_EQ(p.delayMs, 100);
    EXPECT_EQ(p.font, u"黑体");
    EXPECT_TRUE(p.linear);
}

TEST(CommentTextTest, SiteTextsAsTheirPlayerShowsThem) {
    struct Row {
        std::u16string typed, shown;
    };
    const Row rows[] = {
        {u"第一行/n第二行", u"第一行\n第二行"},
        {u"&#128514;笑", u"😂笑"},
        {u"&#x1F602;&amp;&lt;b&gt;&quot;&apos;", u"😂&<b>\"'"},
        // No character: kept as typed.
        {u"&#0; &#55296; &#1114112; &#; &#12a; & ;", u"&#0; &#55296; &#1114112; &#; &#12a; & ;"},
        {u"a/b /x", u"a/b /x"},
        {u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.typed).ToUtf8());
        std::u16string out = u"[";
        AppendSiteTextAsShown(row.typed, out);
        EXPECT_EQ(out, u"[" + row.shown);
    }
    EXPECT_TRUE(IsOwnerScript(u"/replace target:\"a\""));
    EXPECT_FALSE(IsOwnerScript(u"a/b"));
    EXPECT_FALSE(IsOwnerScript(u""));
}

TEST(LiveEventTest, ReadsSuperChatsGiftsAndGuardsInYuan) {
    struct Row {
        std::u16string name, markup, text;
        bool readable;
        LiveEvent::Kind kind;
        std::int64_t start, duration;
        std::u16string user, shown;
        double yuan;
        int count;
    };
    const Row rows[] = {
        {u"sc", u"<sc ts=\"2.000\" uid=\"1\" user=\"A&amp;B\" price=\"100\" time=\"50\">", u"样本",
         true, LiveEvent::Kind::SuperChat, 200, 5000, u"A&B", u"样本", 100, 1},
        // Without its time a super chat stays a minute.
        {u"sc", u"<sc ts='1' user='u' price='30'>", u"x", true, LiveEvent::Kind::SuperChat, 100,
         6000, u"u", u"x", 30, 1},
        // Gold seeds: 1000 to the yuan, times the count; silver seeds are free.
        {u"gift",
         u"<gift ts=\"15.00\" user=\"六\" giftname=\"心动盲盒\" giftcount=\"2\" "
         u"cointype=\"金瓜子\" price=\"15000\"/>",
         u"", true, LiveEvent::Kind::Gift, 1500, 500, u"六", u"心动盲盒", 30, 2},
        {u"gift",
         u"<gift ts=\"1\" user=\"s\" giftname=\"辣条\" cointype=\"银瓜子\" price=\"100\"/>", u"",
         true, LiveEvent::Kind::Gift, 100, 500, u"s", u"辣条", 0, 1},
        {u"guard",
         u"<guard ts=\"18.000\" user=\"d\" giftname=\"舰长\" count=\"1\" price=\"198000\" "
         u"level=\"3\"/>",
         u"", true, LiveEvent::Kind::Guard, 1800, 500, u"d", u"舰长", 198, 1},
        // No play time, or no live element.
        {u"sc", u"<sc user=\"u\" price=\"30\">", u"x", false, LiveEvent::Kind::SuperChat, 0, 0, u"",
         u"", 0, 1},
        {u"metadata", u"<metadata ts=\"1\">", u"", false, LiveEvent::Kind::SuperChat, 0, 0, u"",
         u"", 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.markup).ToUtf8());
        LiveEvent event;
        ASSERT_EQ(ReadLiveEvent(row.name, row.markup, row.text, event), row.readable);
        if (!row.readable) continue;
        EXPECT_EQ(event.kind, row.kind);
        EXPECT_EQ(event.start, row.start);
        EXPECT_EQ(event.duration, row.duration);
        EXPECT_EQ(event.user, row.user);
        EXPECT_EQ(event.text, row.shown);
        EXPECT_DOUBLE_EQ(event.yuan, row.yuan);
        EXPECT_EQ(event.count, row.count);
    }
}

TEST(SubtitleSettingsTest, ForFrameScalesWithTheHeightUnlessPixelsAreKept) {
    SubtitleSettings given;  // 512 x 384, sizes 15, 25, 37
    const SubtitleSettings large = given.ForFrame(1920, 1080);
    EXPECT_EQ(large.videoWidth, 1920);
    EXPECT_EQ(large.videoHeight, 1080);
    EXPECT_EQ(large.fontSize[kSizeMedium], 70);  // 25 * 1080 / 384 = 70.3
    EXPECT_EQ(large.lineSpacing[kSizeMedium], 28);
    EXPECT_EQ(large.outline, 3);
    EXPECT_DOUBLE_EQ(large.sizeScale, 1080.0 / 384);
    SubtitleSettings kept = given;
    kept.keepPixels = true;
    const SubtitleSettings pixels = kept.ForFrame(1920, 1080);
    EXPECT_EQ(pixels.videoHeight, 1080);
    EXPECT_EQ(pixels.fontSize[kSizeMedium], 25);
    EXPECT_DOUBLE_EQ(pixels.sizeScale, 1.0);
    // A small frame keeps sizes of at least a pixel and an outline of at least one.
    const SubtitleSettings tiny = given.ForFrame(16, 4);
    EXPECT_GE(tiny.fontSize[kSizeSmall], 1);
    EXPECT_EQ(tiny.outline, 1);
}

}  // namespace
