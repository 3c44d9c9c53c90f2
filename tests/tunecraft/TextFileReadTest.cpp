// SPDX-License-Identifier: MIT
// Reading the plain-text file: encodings, the version line, the reading modes of the lines
// and the width count.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

#include "tests/tunecraft/MemberTable.h"
#include "tests/tunecraft/TestFiles.h"
#include "tunecraft/AnsiCodePage.h"
#include "tunecraft/Tunecraft.h"

namespace {

// An object with values in the members the file does not carry, to see that they stay.
CTunecraft ReadingObject() {
    CTunecraft config(nullptr);
    config.m_TrimEndHalfBlank = 1;
    config.m_IsAutoRepair = 1;
    config.m_IsCutH263 = 1;
    config.m_IsCutFrontBlack = 1;
    config.AddSaveDir(u"/x/");
    config.AddSaveDir(u"/y/");
    config.m_DefaultSavePathIndex = 2;
    config.m_ColumnWidths[6] = 66;
    config.m_ColumnWidths[7] = 77;
    return config;
}

// What ReadingObject() holds after reading a file with every line (the *_all_lines fixtures).
CTunecraft AfterAllLines(const std::string& savePath) {
    CTunecraft expected = ReadingObject();
    expected.m_ServerIP = u"10.0.0.5";
    expected.m_SavePaths = {Wide(savePath)};
    expected.m_DefaultSavePathIndex = 0;
    expected.m_IsDownloadVideo = 0;
    expected.m_IsTransNaka = 0;
    expected.m_IsTransShita = 0;
    expected.m_IsTransUe = 0;
    expected.m_IsOnlyNB = 1;
    expected.m_WebPlayerVersion = 2;
    expected.m_ColumnWidths = {21, 201, 151, 501, 101, 102, 66, 77};
    expected.m_IsRetrieveIECache = 0;
    expected.m_CanJump = 0;
    expected.m_FontName = u"黑体";
    expected.m_WordSpacingBig = 4;
    expected.m_WordSpacingMedium = 3;
    expected.m_WordSpacingSmall = 2;
    expected.m_DisplayTimeNaka = 4.5;
    expected.m_LineSpacingBig = 7;
    expected.m_LineSpacingMedium = 8;
    expected.m_LineSpacingSmall = 9;
    expected.m_FontSizeBig = 40;
    expected.m_FontSizeMedium = 30;
    expected.m_FontSizeSmall = 20;
    expected.m_PreDefinedFontSizeBig = 41;
    expected.m_PreDefinedFontSizeMedium = 31;
    expected.m_PreDefinedFontSizeSmall = 21;
    expected.m_DisplayTimeStatic = 5.25;
    expected.m_StartFromWidthRate = 0.123457;
    expected.m_DefaultVideoWidth = 640;
    expected.m_DefaultVideoHeight = 480;
    expected.m_OutputIsUTF8 = 1;
    expected.m_MaxDownloadingNum = 5;
    return expected;
}

TEST(TunecraftTextRead, EveryEncodingGivesTheSameValues) {
    struct Case {
        const char* fixture;
        std::optional<std::string> codePage;  // TUNECRAFT_ANSI_CODEPAGE
        const char* locale;                   // LC_ALL
    };
    const Case cases[] = {
        {"utf16_all_lines.conf", std::nullopt, "C"}, {"cp936_crlf.conf", "CP936", "C.UTF-8"},
        {"cp936_crlf.conf", std::nullopt, "C"},  // ASCII alone: CP936
        {"utf8_lf.conf", std::nullopt, "C.UTF-8"},   {"utf8_lf.conf", "UTF-8", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ScopedEnv codePage("TUNECRAFT_ANSI_CODEPAGE", c.codePage);
        ScopedEnv locale("LC_ALL", c.locale);
        CTunecraft config = ReadingObject();
        ASSERT_EQ(config.ReadConfigure(Wide(Fixture(c.fixture))), 0);
        EXPECT_EQ(Dump(config), Dump(AfterAllLines("/srv/下载/")));
        EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "C") << "the program's locale stays";
    }
}

TEST(TunecraftTextRead, CodePageFollowsTheLocaleUnlessItHoldsOnlyAscii) {
    struct Case {
        std::optional<std::string> codePage;  // TUNECRAFT_ANSI_CODEPAGE
        const char* locale;                   // LC_ALL
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, "C", "CP936"},       {std::nullopt, "POSIX", "CP936"},
        {std::nullopt, "C.UTF-8", "UTF-8"}, {"", "C.UTF-8", "UTF-8"},
        {"GB18030", "C", "GB18030"},        {"ASCII", "C.UTF-8", "CP936"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.codePage.value_or("(unset)"));
        ScopedEnv codePage("TUNECRAFT_ANSI_CODEPAGE", c.codePage);
        ScopedEnv locale("LC_ALL", c.locale);
        EXPECT_EQ(TunecraftAnsiCodePage(), c.expected);
    }
}

TEST(TunecraftTextRead, RefusedFilesLeaveTheObjectUnchanged) {
    const char* fixtures[] = {
        "version_with_blank.conf",  // "1.41 "
        "utf8_bom.conf",            // read as ANSI: the mark is part of the first line
        "empty.conf",
        "bom_only.conf",
        "no_such_file.conf",
    };
    ScopedEnv locale("LC_ALL", "C.UTF-8");
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        CTunecraft config = ReadingObject();
        EXPECT_EQ(config.ReadConfigure(Wide(Fixture(fixture))), -1);
        EXPECT_EQ(Dump(config), Dump(ReadingObject()));
    }
    ScratchFolder scratch;
    CTunecraft config = ReadingObject();
    EXPECT_EQ(config.ReadConfigure(Wide(scratch.Path().string())), -1) << "a folder";
}

TEST(TunecraftTextRead, VersionLineAloneEmptiesTheAlwaysLines) {
    CTunecraft config = ReadingObject();
    config.m_FontName = u"Arial";
    CTunecraft expected(config);
    ASSERT_EQ(config.ReadConfigure(Wide(Fixture("version_only.conf"))), 0);

    expected.m_ServerIP = CString();
    expected.m_SavePaths = {CString()};
    expected.m_DefaultSavePathIndex = 0;
    expected.m_IsDownloadVideo = 0;
    expected.m_IsTransNaka = 0;
    expected.m_IsTransShita = 0;
    expected.m_IsTransUe = 0;
    expected.m_IsOnlyNB = 0;
    expected.m_WebPlayerVersion = 0;
    expected.m_IsRetrieveIECache = 0;
    expected.m_CanJump = 0;
    EXPECT_EQ(Dump(config), Dump(expected));
}

TEST(TunecraftTextRead, WidthCountDecidesHowManyWidthLinesFollow) {
    struct Case {
        const char* fixture;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"width_count_2.conf", {33, 44, 150, 500, 100, 100, 100, 100}},
        {"width_count_10.conf", {11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        CTunecraft config(nullptr);
        config.m_FontName = u"宋体";
        ASSERT_EQ(config.ReadConfigure(Wide(Fixture(c.fixture))), 0);
        EXPECT_EQ(config.m_ColumnWidths, c.widths);
        EXPECT_EQ(config.m_IsRetrieveIECache, 7);
        EXPECT_EQ(config.m_CanJump, 8);
        EXPECT_EQ(config.m_FontName, CString(u"Arial"));
        EXPECT_EQ(config.m_WordSpacingBig, 2) << "no line left: keeps its value";
    }
}

TEST(TunecraftTextRead, HugeWidthCountAtTheEndOfTheFileEndsTheReading) {
    CTunecraft config(nullptr);
    ASSERT_EQ(config.ReadConfigure(Wide(Fixture("width_count_huge.conf"))), 0);
    EXPECT_EQ(config.m_ColumnWidths, (std::vector<int>{33, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(config.m_IsRetrieveIECache, 0);
    EXPECT_EQ(config.m_FontName, CString(u"宋体"));
}

TEST(TunecraftTextRead, SizeLinesCountOnlyWhenPositive) {
    CTunecraft config = ReadingObject();
    config.m_OutputIsUTF8 = 1;
    config.m_FontSizeBig = 11;
    config.m_FontSizeMedium = 12;
    config.m_FontSizeSmall = 13;
    config.m_MaxDownloadingNum = 9;
    ASSERT_EQ(config.ReadConfigure(Wide(Fixture("nonpositive_sizes.conf"))), 0);
    EXPECT_EQ(config.m_OutputIsUTF8, 1) << "a 0 line never switches the flag off";
    EXPECT_EQ(config.m_FontSizeBig, 11);
    EXPECT_EQ(config.m_FontSizeMedium, 12);
    EXPECT_EQ(config.m_FontSizeSmall, 13);
    EXPECT_EQ(config.m_PreDefinedFontSizeBig, 37);
    EXPECT_EQ(config.m_DefaultVideoWidth, 512);
    EXPECT_EQ(config.m_DefaultVideoHeight, 384);
    EXPECT_EQ(config.m_MaxDownloadingNum, 9);
    EXPECT_EQ(config.m_DisplayTimeStatic, 5.25) << "the lines between still count";
}

TEST(TunecraftTextRead, LongLinesAreReadWhole) {
    ScratchFolder scratch;
    ScopedEnv locale("LC_ALL", "C.UTF-8");
    ScopedEnv codePage("TUNECRAFT_ANSI_CODEPAGE", std::nullopt);
    for (const bool utf16 : {true, false}) {
        for (const size_t length :
             {4094u, 4095u, 4096u, 4097u, 5000u, 8191u, 8192u, 8193u, 70000u}) {
            SCOPED_TRACE((utf16 ? "UTF-16, " : "UTF-8, ") + std::to_string(length));
            std::u16string font;
            for (size_t i = 0; i < length; ++i) font += static_cast<char16_t>(u'a' + i % 26);
            font.back() = u'体';  // a unit that takes three bytes in UTF-8
            std::u16string text = u"1.41\n";
            for (int line = 2; line <= 18; ++line) text += line == 10 ? u"6\n" : u"1\n";
            text += font + u"\r\n4\n";
            std::string bytes;
            if (utf16) {
                bytes = "\xFF\xFE";
                for (char16_t unit : text) {
                    bytes += static_cast<char>(unit & 0xFF);
                    bytes += static_cast<char>(unit >> 8);
                }
            } else {
                bytes = CString(text).ToUtf8();
            }
            WriteBytes(scratch.File("long.conf"), bytes);
            CTunecraft config(nullptr);
            ASSERT_EQ(config.ReadConfigure(Wide(scratch.File("long.conf"))), 0);
            EXPECT_EQ(config.m_FontName.str(), font);
            EXPECT_EQ(config.m_WordSpacingBig, 4);
        }
    }
}

TEST(TunecraftTextRead, UnconvertibleLineGivesTheEmptyText) {
    ScopedEnv locale("LC_ALL", "C.UTF-8");
    ScopedEnv codePage("TUNECRAFT_ANSI_CODEPAGE", std::nullopt);
    CTunecraft config(nullptr);
    ASSERT_EQ(config.ReadConfigure(Wide(Fixture("invalid_utf8_font.conf"))), 0);
    EXPECT_EQ(config.m_FontName, CString());
    EXPECT_EQ(config.m_ServerIP, CString(u"10.0.0.5"));
}

TEST(TunecraftTextRead, UnknownCodePageIsTracedAndNothingConverts) {
    ScopedEnv codePage("TUNECRAFT_ANSI_CODEPAGE", "NO-SUCH-CODEPAGE");
    CTunecraft config(nullptr);
    testing::internal::CaptureStdout();
    const int result = config.ReadConfigure(Wide(Fixture("utf8_lf.conf")));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(output,
              "Error opening the conversion from code page NO-SUCH-CODEPAGE, error is 80070016");
}

// A locale the environment names but the system has not installed reads 8-bit files in the
// code page of the "C" locale, as the C library falls back, instead of crashing.
TEST(TunecraftTextRead, LocaleNotInstalledFallsBackToTheCLocale) {
    ScopedEnv codePage("TUNECRAFT_ANSI_CODEPAGE", std::nullopt);
    for (const char* name : {"zh_CN.GBK", "en_US.ISO-8859-1", "ja_JP.SJIS", "xx_YY.NOTHING"}) {
        SCOPED_TRACE(name);
        ScopedEnv locale("LC_ALL", name);
        // The C locale's ASCII, which holds no Chinese, gives CP936.
        EXPECT_EQ(TunecraftAnsiCodePage(), "CP936");
        CTunecraft config(nullptr);
        ASSERT_EQ(config.ReadConfigure(Wide(Fixture("utf8_lf.conf"))), 0);
        EXPECT_EQ(config.m_ServerIP, CString(u"10.0.0.5"));
    }
}

// A "file" without end or line ends (a device) stops at 16 MB with the file exception,
// "File too large", instead of reading on.
TEST(TunecraftTextRead, ReadingStopsAt16Megabytes) {
    for (const char* device : {"/dev/zero"}) {
        SCOPED_TRACE(device);
        CTunecraft config(nullptr);
        config.m_FontName = u"Arial";
        try {
            config.ReadConfigure(CString::FromUtf8(device));
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& failure) {
            EXPECT_EQ(failure.m_lOsError, EFBIG);
        }
        EXPECT_EQ(config.m_FontName, CString(u"Arial"));
    }
}

}  // namespace
