// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/CString.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

TEST(CString, FromUtf8DecodesAndReplacesInvalidSequences) {
    const DecodeCase cases[] = {
        {"ascii", "abc", u"abc"},
        {"empty", "", u""},
        {"cjk", "\xE5\xBC\xBE\xE5\xB9\x95", u"\u5F3E\u5E55"},
        {"outside the BMP", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xE5\xBC", u"a\uFFFD"},
        {"truncated before ascii",
         "\xE5"
         "A",
         u"\uFFFDA"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead F5", "\xF5", u"\uFFFD"},
        {"byte FF", "x\xFFy", u"x\uFFFDy"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CString::FromUtf8(c.utf8).str(), c.expected);
    }
}

TEST(CString, ToUtf8EncodesAndReplacesLoneSurrogates) {
    const DecodeCase cases[] = {
        {"cjk", "\xE5\xBC\xBE\xE5\xB9\x95", u"\u5F3E\u5E55"},
        {"pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"lone high at the end", "a\xEF\xBF\xBD", u"a\xD83D"},
        {"lone high before ascii", "\xEF\xBF\xBDz", u"\xD83Dz"},
        {"lone low", "\xEF\xBF\xBD", u"\xDE00"},
        {"pair reversed", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
        {"U+FFFF", "\xEF\xBF\xBF", u"\xFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CString(c.expected).ToUtf8(), c.utf8);
    }
}

TEST(CString, ValidTextsRoundTrip) {
    const std::u16string texts[] = {
        u"",
        u"plain",
        u"\u5F3E\u5E55\u30B3\u30E1\u30F3\u30C8",
        u"\xD83D\xDE00 \xD840\xDC0B",
        u"<&\"'>\r\n\t",
        u"\u007F\u0080\u07FF\u0800\uFFFD",
    };
    for (const auto& text : texts) {
        EXPECT_EQ(CString::FromUtf8(CString(text).ToUtf8()).str(), text);
    }
}

TEST(CString, ConstructsFromPointers) {
    EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString(u"abcdef", 3), CString(u"abc"));
    EXPECT_TRUE(CString(u"abc", 0).IsEmpty());
    EXPECT_EQ(CString(u"x").GetLength(), 1);
    EXPECT_EQ(std::u16string(CString(u"hi").GetString()), u"hi");
}

TEST(CString, FindsAndCuts) {
    const CString text(u"a/b/c\u5F3E");
    EXPECT_EQ(text.ReverseFind(u'/'), 3);
    EXPECT_EQ(text.ReverseFind(u'x'), -1);
    EXPECT_EQ(text.Find(u"/"), 1);
    EXPECT_EQ(text.Find(u"/", 2), 3);
    EXPECT_EQ(text.Find(u"\u5F3E"), 5);
    EXPECT_EQ(text.Find(u"zz"), -1);
    EXPECT_EQ(text.Find(u"/", 99), -1);
    EXPECT_EQ(text.Find(u"", 6), 6);

    struct Cut {
        CString actual;
        const char16_t* expected;
    };
    const Cut cuts[] = {
        {text.Mid(2), u"b/c\u5F3E"},   {text.Mid(6), u""},
        {text.Mid(99), u""},           {text.Mid(2, 3), u"b/c"},
        {text.Mid(4, 99), u"c\u5F3E"}, {text.Mid(1, 0), u""},
        {text.Left(3), u"a/b"},        {text.Left(99), u"a/b/c\u5F3E"},
        {text.Left(0), u""},
    };
    for (size_t i = 0; i < std::size(cuts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cuts[i].actual, CString(cuts[i].expected));
    }
}

TEST(CString, FormatReplacesTheText) {
    CString text(u"old");
    text.Format(u"%s:%i", u"\u5F3E", -3);
    EXPECT_EQ(text, CString(u"\u5F3E:-3"));
}

}  // namespace
