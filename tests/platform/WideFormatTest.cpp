// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/CString.h"
#include "platform/WideFormat.h"
#include "tests/platform/CommaLocale.h"

namespace {

struct FormatCase {
    const char16_t* format;
    std::u16string actual;
    const char16_t* expected;
};

#define ROW(expected, format, ...) \
    FormatCase { format, WideFormat(format, __VA_ARGS__), expected }

std::vector<FormatCase> Cases() {
    return {
        ROW(u"42", u"%i", 42),
        ROW(u"-7", u"%i", -7),
        ROW(u"-2147483648", u"%d", INT_MIN),
        ROW(u"   42|", u"%5d|", 42),
        ROW(u"42   |", u"%-5d|", 42),
        ROW(u"-0042", u"%05d", -42),
        ROW(u"+5", u"%+d", 5),
        ROW(u"   7", u"%*d", 4, 7),
        ROW(u"7   |", u"%*d|", -4, 7),
        ROW(u"ab", u"%.*s", 2, u"abcdef"),
        ROW(u"-1099511627776", u"%I64d", -(1LL << 40)),
        ROW(u"\u00E9!", u"%hs!", "\xC3\xA9"),
        ROW(u"4294967295", u"%u", -1),
        ROW(u"4464", u"%hd", 70000),
        ROW(u"1099511627776", u"%lld", 1LL << 40),
        ROW(u"3.1", u"%.1f", 3.14159),
        ROW(u"-0.5", u"%.1f", -0.5),
        ROW(u"0.0", u"%.1f", 0.0),
        ROW(u"12.35", u"%.2f", 12.345678),
        ROW(u"-1.50", u"%.2f", -1.5),
        ROW(u"    3.14", u"%8.2f", 3.14159),
        ROW(u"1.500000", u"%f", 1.5),
        ROW(u"-1234567.000000", u"%f", -1234567.0),
        ROW(u"1.234500e+03", u"%e", 1234.5),
        ROW(u"0.25", u"%g", 0.25),
        ROW(u"\u5F3E\u5E55", u"%s", u"\u5F3E\u5E55"),
        ROW(u"(null)", u"%s", static_cast<const char16_t*>(nullptr)),
        ROW(u"ab", u"%.2s", u"abcdef"),
        ROW(u"   ab|", u"%5s|", u"ab"),
        ROW(u"ab   |", u"%-5s|", u"ab"),
        ROW(u"\xD83D\xDE00", u"%s", u"\xD83D\xDE00"),
        ROW(u"80070002", u"%08.8lx", static_cast<std::int32_t>(0x80070002u)),
        ROW(u"00000002", u"%08.8lx", 2),
        ROW(u"ffffffff", u"%08.8lx", -1),
        ROW(u"C00CEF00", u"%08lX", static_cast<std::uint32_t>(0xC00CEF00u)),
        ROW(u"1122334455667788", u"%llx", 0x1122334455667788ull),
        ROW(u"00FF00", u"%06X", 0xFF00),
        ROW(u"ABCDEF12", u"%06X", 0xABCDEF12u),
        ROW(u"ff", u"%x", 255),
        ROW(u"\u5B57", u"%c", u'\u5B57'),
        ROW(u"  a", u"%3c", 'a'),
        ROW(u"Element: ns:data\n", u"Element: %s:%s\n", u"ns", u"data"),
        ROW(u"a=\"1\" ", u"%s=\"%s\" ", u"a", u"1"),
        ROW(u"100%", u"%i%%", 100),
        ROW(u"%q", u"%q", 0),
        ROW(u"abc%", u"abc%", 0),
    };
}

TEST(WideFormat, FormatsLikeSwprintf) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(CString(c.format).ToUtf8());
        EXPECT_EQ(CString(c.actual).ToUtf8(), CString(c.expected).ToUtf8());
    }
}

TEST(WideFormat, NullFormatGivesEmptyText) { EXPECT_EQ(WideFormat(nullptr), u""); }

TEST(WideFormat, LongTextsAreNotCut) {
    const std::u16string longText(5000, u'x');
    EXPECT_EQ(WideFormat(u"<%s>", longText.c_str()), u"<" + longText + u">");
    EXPECT_EQ(WideFormat(u"%.1f", 1e300).size(), 303u);
}

TEST(WideFormat, NumbersIgnoreTheProcessLocale) {
    if (!SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be built here";
    const std::u16string twoPlaces = WideFormat(u"%.2f", 1.5);
    const std::u16string onePlace = WideFormat(u"%.1f", -0.25);
    RestoreCLocale();
    EXPECT_EQ(twoPlaces, u"1.50");
    EXPECT_EQ(onePlace, u"-0.2");
}

}  // namespace
