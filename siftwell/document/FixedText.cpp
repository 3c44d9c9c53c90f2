// SPDX-License-Identifier: MIT
#include "document/FixedText.h"

#include <charconv>
#include <cmath>

namespace {

CString Widen(const char* first, const char* last) {
    std::u16string text(first, last);
    return CString(std::move(text));
}

}  // namespace

CString FixedText(double value, int decimals) {
    // to_chars cannot show the sign of a NaN; printf writes it.
    if (std::isnan(value)) return std::signbit(value) ? CString(u"-nan") : CString(u"nan");
    char buffer[400];  // the longest double in fixed notation has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return Widen(buffer, result.ptr);
}

CString IntegerText(long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Widen(buffer, result.ptr);
}
