// SPDX-License-Identifier: MIT
#include "platform/WideNumber.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The white space that iswspace recognises on Windows, over UTF-16 code units: the ASCII
// controls 9 to 13, the blank, and the other Unicode White_Space characters (among them the
// no-break space U+00A0 and the ideographic space U+3000).
bool IsWideSpace(char16_t c) {
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

const char16_t* SkipSpace(const char16_t* p) {
    while (IsWideSpace(*p)) ++p;
    return p;
}

}  // namespace

std::int32_t WideToLong(const char16_t* text, const char16_t** end, int base) {
    if (end) *end = text;
    if (!text || base < 0 || base == 1 || base > 36) return 0;
    const char16_t* p = SkipSpace(text);
    bool negative = false;
    if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
    if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') &&
        DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    // The magnitude is accumulated up to just past the 32-bit range, so that it cannot wrap.
    constexpr std::int64_t kLimit = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    const char16_t* digits = p;
    for (; DigitValue(*p) < base; ++p) {
        magnitude = magnitude * base + DigitValue(*p);
        if (magnitude > kLimit) magnitude = kLimit;
    }
    if (p == digits) return 0;  // no digits: nothing used
    if (end) *end = p;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::int32_t WideToInt(const char16_t* text) { return WideToLong(text, nullptr, 10); }

double WideToDecimal(const char16_t* text, const char16_t** end, bool* overflow) {
    if (end) *end = text;
    if (overflow) *overflow = false;
    if (!text) return 0.0;
    const char16_t* p = SkipSpace(text);
    // The number's code units are copied as they are matched; strtod_l in the "C" locale then
    // reads exactly them, with '.' as the decimal point whatever locale the process has set.
    std::string ascii;
    auto take = [&ascii, &p]() { ascii += static_cast<char>(*p++); };
    auto takeDigits = [&]() {
        size_t count = 0;
        for (; *p >= u'0' && *p <= u'9'; ++count) take();
        return count;
    };
    if (*p == u'+' || *p == u'-') take();
    size_t digits = takeDigits();
    if (*p == u'.') {
        take();
        digits += takeDigits();
    }
    if (digits == 0) return 0.0;
    // An exponent counts only with digits: "2e" and "2e+" read 2.
    const char16_t* mantissaEnd = p;
    const size_t mantissaLength = ascii.size();
    if (*p == u'e' || *p == u'E') {
        take();
        if (*p == u'+' || *p == u'-') take();
        if (takeDigits() == 0) {
            p = mantissaEnd;
            ascii.resize(mantissaLength);
        }
    }
    if (end) *end = p;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const double value = strtod_l(ascii.c_str(), nullptr, cLocale);
    if (!std::isinf(value)) return value;
    if (overflow) *overflow = true;
    return std::copysign(std::numeric_limits<double>::max(), value);
}

double WideToDouble(const char16_t* text) { return WideToDecimal(text, nullptr, nullptr); }
