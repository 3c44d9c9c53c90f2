// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "platform/WideNumber.h"
#include "tests/platform/CommaLocale.h"

namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

struct LongCase {
    const char16_t* text;
    int base;
    std::int32_t expected;
    int used;  // code units read; 0 when there is no number
};

TEST(WideNumber, WideToLongReadsLikeWcstol) {
    const LongCase cases[] = {
        {u"123", 10, 123, 3},
        {u"  -42x", 10, -42, 5},
        {u"+7", 10, 7, 2},
        {u"\t\n\v\f\r 9", 10, 9, 7},
        {u"\u3000\u20055", 10, 5, 3},
        {u"12.5", 10, 12, 2},
        {u"007", 10, 7, 3},
        {u"", 10, 0, 0},
        {u"abc", 10, 0, 0},
        {u"-", 10, 0, 0},
        {u"+ 1", 10, 0, 0},
        {u"  ", 10, 0, 0},
        {u"2147483647", 10, INT32_MAX, 10},
        {u"2147483648", 10, INT32_MAX, 10},
        {u"99999999999999999999", 10, INT32_MAX, 20},
        {u"-2147483648", 10, INT32_MIN, 11},
        {u"-2147483649", 10, INT32_MIN, 11},
        {u"0x10", 10, 0, 1},
        {u"ff", 16, 255, 2},
        {u"FF00", 16, 0xFF00, 4},
        {u"0xFF", 16, 255, 4},
        {u"0XaB", 16, 0xAB, 4},
        {u"  -0x10", 16, -16, 7},
        {u"0x", 16, 0, 1},
        {u"0xg", 16, 0, 1},
        {u"g", 16, 0, 0},
        {u"ffffff", 16, 0xFFFFFF, 6},
        {u"7fffffff", 16, INT32_MAX, 8},
        {u"80000000", 16, INT32_MAX, 8},
        {u"-80000000", 16, INT32_MIN, 9},
        {u"ffffffffff", 16, INT32_MAX, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text) + " base " + std::to_string(c.base));
        const char16_t* end = nullptr;
        EXPECT_EQ(WideToLong(c.text, &end, c.base), c.expected);
        EXPECT_EQ(end - c.text, c.used);
        EXPECT_EQ(WideToLong(c.text, nullptr, c.base), c.expected);
    }
}

TEST(WideNumber, WideToIntReadsLikeWtoi) {
    const struct {
        const char16_t* text;
        std::int32_t expected;
    } cases[] = {
        {u"42", 42},
        {u" -3 ", -3},
        {u"x1", 0},
        {u"", 0},
        {u"1e5", 1},
        {u"0x10", 0},
        {u"3000000000", INT32_MAX},
        {u"-3000000000", INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(WideToInt(c.text), c.expected);
    }
}

struct DoubleCase {
    const char16_t* text;
    double expected;
};

const DoubleCase kDoubleCases[] = {
    {u"1.5", 1.5},
    {u"  -2.25", -2.25},
    {u"+4", 4.0},
    {u".5", 0.5},
    {u"1e3", 1000.0},
    {u"2.5E-1", 0.25},
    {u"12.5s", 12.5},
    {u"3,5", 3.0},
    {u"abc", 0.0},
    {u"", 0.0},
    {u"-", 0.0},
    {u"\u30007.75", 7.75},
    {u"1.5\u5F3E", 1.5},
    {u"2e", 2.0},
    {u"2e+x", 2.0},
    {u"1.2.3", 1.2},
    // Only decimal notation is a number: no hexadecimal, infinity or NaN.
    {u"0x10", 0.0},
    {u"inf", 0.0},
    {u"-infinity", 0.0},
    {u"nan", 0.0},
    {u"NAN(1)", 0.0},
    {u"1e-400", 0.0},
    // Beyond the range of double: the largest finite value of the sign.
    {u"1e999", DBL_MAX},
    {u"-1e400", -DBL_MAX},
};

TEST(WideNumber, WideToDoubleReadsLikeWtof) {
    for (const auto& c : kDoubleCases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(WideToDouble(c.text), c.expected);
    }
}

// Where the number ends and whether it was clamped, as the command line checks them.
TEST(WideNumber, WideToDecimalTellsEndAndOverflow) {
    struct Case {
        const char16_t* text;
        size_t used;
        bool overflow;
    } const cases[] = {
        {u"12.5s", 4, false}, {u" -3", 3, false},    {u"2e", 1, false},   {u"2e-1x", 4, false},
        {u"abc", 0, false},   {u"0x10", 1, false},   {u"1e400", 5, true}, {u"-1e400", 6, true},
        {u".", 0, false},     {u"1e-400", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        const char16_t* end = nullptr;
        bool overflow = !c.overflow;
        const double value = WideToDecimal(c.text, &end, &overflow);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used);
        EXPECT_EQ(overflow, c.overflow);
        EXPECT_TRUE(std::isfinite(value));
    }
}

TEST(WideNumber, WideToDoubleIgnoresTheProcessLocale) {
    if (!SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be built here";
    for (const auto& c : kDoubleCases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(WideToDouble(c.text), c.expected);
    }
    RestoreCLocale();
}

}  // namespace
