// SPDX-License-Identifier: MIT
// Records of each reader to comments, what is left out and counted, the ASS text (header,
// events, colours, escaping) and the file written in UTF-8 or the ANSI code page.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "subtitles/AssConverter.h"
#include "subtitles/AssWriter.h"
#include "tests/platform/TempFolder.h"
#include "tests/subtitles/FixedWidthMeasure.h"
#include "tunecraft/Tunecraft.h"

namespace {

ZobexSubEx Record(const char16_t* playTime, const char16_t* fontsize, const char16_t* color,
                  const char16_t* mode, const char16_t* message = u"弹幕") {
    ZobexSubEx sub;
    sub.playTime = playTime;
    sub.style.fontsize = fontsize;
    sub.style.color = color;
    sub.style.mode = mode;
    sub.message = message;
    return sub;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old, m_had = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { m_had ? setenv(m_name, m_old.c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(AssConverterTest, RecordsOfEachReader) {
    struct Row {
        RecordKind kind;
        const char16_t *playTime, *fontsize, *color, *mode;
        std::int64_t start;
        int fontSize;
        int sizeClass;
        std::uint32_t rgb;
        CommentKind shown;
    };
    const Row rows[] = {
        {RecordKind::Site, u"12.5", u"37", u"16711680", u"1", 1250, 37, kSizeBig, 0xFF0000,
         CommentKind::Scroll},
        {RecordKind::Site, u"1", u"18", u"255", u"4", 100, 18, kSizeSmall, 0x0000FF,
         CommentKind::Bottom},
        {RecordKind::Site, u"2.004", u"0", u"abc", u"5", 200, 25, kSizeMedium, 0xFFFFFF,
         CommentKind::Top},
        {RecordKind::Site, u"x", u"", u"16777216", u"2", 0, 25, kSizeMedium, 0xFFFFFF,
         CommentKind::Scroll},
        {RecordKind::Niconico, u"1234", u"3", u"0xFF0000", u"5", 1234, 37, kSizeBig, 0xFF0000,
         CommentKind::Top},
        {RecordKind::Niconico, u"50", u"1", u"0x00FF00", u"3", 50, 15, kSizeSmall, 0x00FF00,
         CommentKind::Scroll},
        {RecordKind::NiconicoInSeconds, u"12.34", u"2", u"65280", u"4", 1234, 25, kSizeMedium,
         0x00FF00, CommentKind::Bottom},
        {RecordKind::NiconicoInSeconds, u"3", u"37", u"0", u"3", 300, 25, kSizeMedium, 0,
         CommentKind::Scroll},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.playTime).ToUtf8() + " " + CString(row.fontsize).ToUtf8());
        FixedWidthMeasure measure;
        CAssConverter converter(SubtitleSettings(), measure);
        converter.AddRecord(Record(row.playTime, row.fontsize, row.color, row.mode), row.kind);
        ASSERT_EQ(converter.Comments().size(), 1u);
        const SubtitleComment& c = converter.Comments()[0];
        EXPECT_EQ(c.start, row.start);
        EXPECT_EQ(c.fontSize, row.fontSize);
        EXPECT_EQ(c.sizeClass, row.sizeClass);
        EXPECT_EQ(c.color, row.rgb);
        EXPECT_EQ(c.kind, row.shown);
    }
}

TEST(AssConverterTest, LeftOutRecordsAreCounted) {
    SubtitleSettings settings;
    settings.bottomOn = false;
    FixedWidthMeasure measure;
    CAssConverter converter(settings, measure);
    // Mode 6 scrolls the other way; 7 needs a payload, not "弹幕"; 8 is code.
    for (const char16_t* mode : {u"0", u"6", u"7", u"8", u"9", u"", u"top"})
        converter.AddRecord(Record(u"1", u"25", u"0", mode), RecordKind::Site);
    converter.AddRecord(Record(u"1", u"25", u"0", u"4"), RecordKind::Site);
    converter.AddRecord(Record(u"-3", u"25", u"0", u"1"), RecordKind::Site);  // ends at 0
    converter.AddRecord(Record(u"-1", u"25", u"0", u"1"), RecordKind::Site);  // still shown
    converter.AddRecord(Record(u"1", u"25", u"0", u"5"), RecordKind::Site);
    converter.Layout();
    const LayoutCounts& counts = converter.Counts();
    EXPECT_EQ(counts.otherMode, 4);
    EXPECT_EQ(counts.unreadablePositioned, 1);
    EXPECT_EQ(counts.code, 1);
    EXPECT_EQ(counts.switchedOff, 1);
    EXPECT_EQ(counts.beforeStart, 1);
    EXPECT_EQ(counts.placed, 3);
    // The one that started before the video is cut to start at 0, still on its course.
    const std::string text = converter.ToText();
    EXPECT_NE(text.find("Dialogue: 0,0:00:00.00,0:00:02.00,Comment,,0,0,0,,{\\move(324,"),
              std::string::npos)
        << text;
}

TEST(AssConverterTest, OrdersByPlayTimeKeepingTiesInTheirOrder) {
    struct Row {
        const char* name;
        std::vector<const char16_t*> times;  // of the records "0", "1", "2", ... in turn
        std::u16string order;                // the messages after ordering
    };
    const Row rows[] = {
        {"ordered already", {u"1", u"2", u"2", u"3"}, u"0123"},
        {"ties keep their order", {u"5", u"2", u"5", u"2", u"1", u"5"}, u"413025"},
        {"a span far wider than the count", {u"1000000", u"0.5", u"1000000", u"-1"}, u"3102"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FixedWidthMeasure measure;
        CAssConverter converter(SubtitleSettings(), measure);
        for (size_t i = 0; i < row.times.size(); ++i) {
            const std::u16string message(1, static_cast<char16_t>(u'0' + i));
            converter.AddRecord(Record(row.times[i], u"25", u"0", u"1", message.c_str()),
                                RecordKind::Site);
        }
        converter.Layout();
        std::u16string order;
        for (const SubtitleComment& c : converter.Comments()) order += converter.TextOf(c);
        EXPECT_EQ(order, row.order);
    }
}

TEST(AssConverterTest, TrimsHalfWidthBlanksAtTheEndWhenAsked) {
    for (const bool trim : {false, true}) {
        SubtitleSettings settings;
        settings.trimEndHalfBlank = trim;
        FixedWidthMeasure measure;
        CAssConverter converter(settings, measure);
        converter.AddRecord(Record(u"1", u"25", u"0", u"1", u" a b  "), RecordKind::Site);
        converter.AddRecord(Record(u"1", u"25", u"0", u"1", u"c\u3000"), RecordKind::Site);
        EXPECT_EQ(converter.TextOf(converter.Comments()[0]), trim ? u" a b" : u" a b  ");
        EXPECT_EQ(converter.TextOf(converter.Comments()[1]), u"c\u3000");
    }
}

TEST(AssConverterTest, EscapedTextShowsAsTyped) {
    struct Row {
        std::u16string text;
        std::string written;
    };
    const Row rows[] = {
        {u"{\\pos(0,0)}x", "\\{\\pos(0,0)\\}x"},
        {u"a\nb", "a\\Nb"},
        {u"a\r\nb\rc", "a\\Nb\\Nc"},
        {u"\\N\\n\\h", "\\\u2060N\\\u2060n\\\u2060h"},
        {u"\\{", "\\\u2060\\{"},
        {u"C:\\dir\\", "C:\\dir\\"},
        {std::u16string(u"nul\0here", 8), "nulhere"},
        {u"😀\xD800x", "😀\uFFFDx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        std::string out;
        CAssWriter::AppendEscaped(row.text, out);
        EXPECT_EQ(out, row.written);
    }
}

TEST(AssConverterTest, ColoursAndOutlines) {
    struct Row {
        std::uint32_t rgb;
        const char* overrides;  // what follows the position
    };
    const Row rows[] = {
        {0xFFFFFF, "}"},
        {0xFF0000, "\\c&H0000FF&\\3c&HFFFFFF&}"},
        {0x00FF00, "\\c&H00FF00&}"},
        {0x123456, "\\c&H563412&\\3c&HFFFFFF&}"},
        {0xFFFF00, "\\c&H00FFFF&}"},
        {0x000000, "\\c&H000000&\\3c&HFFFFFF&}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.overrides);
        FixedWidthMeasure measure;
        CAssConverter converter(SubtitleSettings(), measure);
        CString color;
        color.Format(u"%u", row.rgb);
        converter.AddRecord(Record(u"1", u"25", color.GetString(), u"5", u"x"), RecordKind::Site);
        EXPECT_NE(converter.ToText().find(std::string("\\pos(243,1)") + row.overrides + "x\n"),
                  std::string::npos)
            << converter.ToText();
    }
}

TEST(AssConverterTest, HeaderAndEventsFollowTheSettings) {
    CTunecraft config(nullptr);
    config.m_DefaultVideoWidth = 640;
    config.m_DefaultVideoHeight = 360;
    config.m_FontName = u"黑体,Bold";
    config.m_FontSizeBig = 40;
    config.m_WordSpacingBig = 3;
    config.m_DisplayTimeNaka = 4.5;
    config.m_DisplayTimeStatic = 2;
    FixedWidthMeasure measure;
    CAssConverter converter(SubtitleSettings::FromTunecraft(config), measure);
    converter.AddRecord(Record(u"3", u"3", u"16777215", u"1", u"ab"), RecordKind::Niconico);
    converter.AddRecord(Record(u"1", u"2", u"16777215", u"4", u"ab"),
                        RecordKind::NiconicoInSeconds);
    const std::string text = converter.ToText();
    EXPECT_NE(text.find("PlayResX: 640\nPlayResY: 360\n"), std::string::npos);
    EXPECT_NE(text.find("WrapStyle: 2\n"), std::string::npos);
    EXPECT_NE(text.find("Style: Comment,黑体 Bold,25,&H00FFFFFF,&H00FFFFFF,&H00000000,"
                        "&H80000000,0,0,0,0,100,100,1,0,1,1,0,7,0,0,0,1\n"),
              std::string::npos)
        << text;
    // In order of time: the big scrolling one (0.03 s, 4.5 s from the right edge until its
    // width, 2 * (40 + 3) + 2 = 88, is past the left), then the bottom one (2 s, centred).
    EXPECT_EQ(text.substr(text.find("Dialogue:")),
              "Dialogue: 0,0:00:00.03,0:00:04.53,Comment,,0,0,0,,"
              "{\\move(641,1,-87,1)\\fs40\\fsp3}ab\n"
              "Dialogue: 0,0:00:01.00,0:00:03.00,Comment,,0,0,0,,{\\pos(294,334)}ab\n");
}

TEST(AssConverterTest, WritesUtf8OrTheAnsiCodePage) {
    TempFolder folder;
    const std::string path = folder.File("out.ass");
    struct Row {
        bool utf8;
        const char* codePage;
        const char* bytesOfText;  // how "弹幕" is written
    };
    const Row rows[] = {
        {true, "CP936", "\xE5\xBC\xB9\xE5\xB9\x95"},
        {false, "CP936", "\xB5\xAF\xC4\xBB"},
        {false, "UTF-8", "\xE5\xBC\xB9\xE5\xB9\x95"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.codePage) + (row.utf8 ? " utf8" : " ansi"));
        ScopedEnv env("TUNECRAFT_ANSI_CODEPAGE", row.codePage);
        SubtitleSettings settings;
        settings.utf8 = row.utf8;
        FixedWidthMeasure measure;
        CAssConverter converter(settings, measure);
        converter.AddRecord(Record(u"1", u"25", u"16777215", u"1"), RecordKind::Site);
        AssWriteResult result;
        ASSERT_EQ(converter.WriteToFile(CString::FromUtf8(path), result), 0);
        const std::string bytes = ReadFile(path);
        EXPECT_NE(bytes.find(std::string("}") + row.bytesOfText + "\n"), std::string::npos);
        EXPECT_EQ(bytes.rfind("[Script Info]\n", 0), 0u);  // no byte-order mark
        EXPECT_EQ(folder.Names(), std::set<std::string>{"out.ass"});
    }
}

// The C and POSIX locales name ASCII, which cannot hold the default font's name (宋体): the
// defaults write CP936 there.
TEST(AssConverterTest, DefaultsWriteCp936WhereTheLocaleHoldsOnlyAscii) {
    TempFolder folder;
    const std::string path = folder.File("out.ass");
    for (const char* locale : {"C", "POSIX"}) {
        SCOPED_TRACE(locale);
        ScopedEnv env("TUNECRAFT_ANSI_CODEPAGE", "");
        ScopedEnv all("LC_ALL", locale);
        FixedWidthMeasure measure;
        CAssConverter converter(SubtitleSettings(), measure);
        converter.AddRecord(Record(u"1", u"25", u"16777215", u"1"), RecordKind::Site);
        AssWriteResult result;
        ASSERT_EQ(converter.WriteToFile(CString::FromUtf8(path), result), 0)
            << DescribeAssWriteFailure(CString::FromUtf8(path), result).ToUtf8();
        const std::string bytes = ReadFile(path);
        EXPECT_NE(bytes.find(",\xCB\xCE\xCC\xE5,"), std::string::npos) << "宋体 in CP936";
        EXPECT_NE(bytes.find("}\xB5\xAF\xC4\xBB\n"), std::string::npos) << "弹幕 in CP936";
    }
}

TEST(AssConverterTest, FailuresLeaveTheTargetAndSayWhy) {
    TempFolder folder;
    const std::string path = folder.File("kept.ass");
    { std::ofstream(path) << "before"; }
    struct Row {
        const char* name;
        std::string target;
        const char* codePage;
        const char16_t* message;
        AssWriteResult::Step step;
        char32_t character;
        const char16_t* said;
    };
    const Row rows[] = {
        {"a character the code page lacks", path, "CP936", u"ok 😀", AssWriteResult::Encoding,
         0x1F600, u"代码页“CP936”无法表示的字符 U+1F600"},
        {"an unknown code page", path, "NO-SUCH-PAGE", u"ok", AssWriteResult::Encoding, 0,
         u"系统不认识代码页“NO-SUCH-PAGE”"},
        {"a missing folder", folder.File("missing/out.ass"), "UTF-8", u"ok",
         AssWriteResult::Creating, 0, u"建立新文件时出错"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedEnv env("TUNECRAFT_ANSI_CODEPAGE", row.codePage);
        FixedWidthMeasure measure;
        CAssConverter converter(SubtitleSettings(), measure);
        converter.AddRecord(Record(u"1", u"25", u"0", u"1", row.message), RecordKind::Site);
        AssWriteResult result;
        const CString target = CString::FromUtf8(row.target);
        EXPECT_EQ(converter.WriteToFile(target, result), -1);
        EXPECT_EQ(result.step, row.step);
        EXPECT_EQ(result.character, row.character);
        const CString said = DescribeAssWriteFailure(target, result);
        EXPECT_NE(said.Find(target), -1) << said.ToUtf8();
        EXPECT_NE(said.Find(row.said), -1) << said.ToUtf8();
        EXPECT_EQ(ReadFile(path), "before");
        EXPECT_EQ(folder.Names(), std::set<std::string>{"kept.ass"});
    }
}

}  // namespace
