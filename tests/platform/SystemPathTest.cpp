// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/SystemPath.h"

namespace {

// Names from the system: the text they decode to, how a message shows them, and back to the
// same bytes.
TEST(SystemPath, NamesKeepTheirBytesAndShowReadably) {
    const struct {
        std::string bytes;
        std::u16string text;
        const char* shown;
    } cases[] = {
        {"", u"", ""},
        {"plain.xml", u"plain.xml", "plain.xml"},
        {"\xE5\xBC\xBE\xE5\xB9\x95.xml", u"弾幕.xml", "弾幕.xml"},
        {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lat\xE9.xml", u"lat\xDCE9.xml", "lat\\xE9.xml"},
        {"\xFF\xFE", u"\xDCFF\xDCFE", "\\xFF\\xFE"},
        // a sequence cut short, overlong forms, an encoded surrogate, beyond U+10FFFF
        {"a\xE5\xBC", u"a\xDCE5\xDCBC", "a\\xE5\\xBC"},
        {"\xC0\xAF", u"\xDCC0\xDCAF", "\\xC0\\xAF"},
        {"\xE0\x80\x80", u"\xDCE0\xDC80\xDC80", "\\xE0\\x80\\x80"},
        {"\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9", "\\xED\\xB3\\xA9"},
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80", "\\xF4\\x90\\x80\\x80"},
        {"\xE5\xBC\xBE\xE9", u"弾\xDCE9", "弾\\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const CString text = PathFromSystem(c.bytes);
        EXPECT_EQ(text.str(), c.text);
        EXPECT_EQ(PathToSystem(text), c.bytes);
        EXPECT_EQ(PathForDisplay(text).ToUtf8(), c.shown);
        // Only names with a byte that did not decode show differently from their bytes.
        EXPECT_EQ(HasUndecodedBytes(text), c.bytes != c.shown);
    }
}

// A name with a line break or another control character stays on one line in a message.
TEST(SystemPath, ControlCharactersShowEscaped) {
    const struct {
        std::u16string text;
        const char* shown;
    } cases[] = {
        {u"two\nlines.xml", "two\\nlines.xml"},
        {u"a\r\tb", "a\\r\\tb"},
        {u"\x1B[31mred", "\\x1B[31mred"},
        {std::u16string(u"nul\0", 4), "nul\\x00"},
        {u"del\x7F", "del\\u007F"},
        {u"next\x85line", "next\\u0085line"},
        {u"a\x2028"
         u"b\x2029",
         "a\\u2028b\\u2029"},
        {u"\xDCE9\n", "\\xE9\\n"},
        {u"é ~ 弾", "é ~ 弾"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(PathForDisplay(CString(c.text)).ToUtf8(), c.shown);
    }
}

TEST(SystemPath, DifferentBytesGiveDifferentTexts) {
    // The names that a replacement character would have merged.
    const std::string names[] = {"a\xE9", "a\xE8", "a\xEF\xBF\xBD", "a\xFF"};
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            if (a == b) continue;
            EXPECT_NE(PathFromSystem(a), PathFromSystem(b)) << a << " " << b;
        }
    }
}

TEST(SystemPath, SurrogatesNoNameDecodesToBecomeTheReplacementCharacter) {
    const std::u16string text =
        u"a\xD800"
        u"b\xDC10";
    EXPECT_EQ(PathToSystem(CString(text)),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_FALSE(HasUndecodedBytes(CString(text)));
}

}  // namespace
