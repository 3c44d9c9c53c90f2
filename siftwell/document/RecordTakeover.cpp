// SPDX-License-Identifier: MIT
#include "document/RecordTakeover.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "document/FixedText.h"
#include "platform/WideNumber.h"
#include "splicer/SplicerFormats.h"

void TakeRecord(SubItem& into, ZobexSubEx& sub, CompactExtra* extra, SplicerFormat format) {
    static_cast<ZobexSubEx&>(into) = std::move(sub);
    into.ticked = 1;
    if (SplicerRecordsOf(format) == SplicerFormat::Niconico) {
        into.style.color = IntegerText(WideToLong(into.style.color.GetString(), nullptr, 16));
        into.playTime = FixedText(WideToInt(into.playTime.GetString()) / 100.0, 1);
    }
    if (!extra) return;
    into.compactRest = std::move(extra->rest);
    if (!extra->attributes.IsEmpty())
        into.compactRest.str().append(1, u'\0').append(extra->attributes.str());
}

namespace {

constexpr int kMinDecimals = 2;
constexpr int kMaxDecimals = 15;

int Digits(const char16_t*& p, const char16_t* end) {
    int count = 0;
    for (; p < end && *p >= u'0' && *p <= u'9'; ++p) ++count;
    return count;
}

// The decimals the number at the start of text shows: the digits after its point less its
// exponent ("56.93900" 5, "1.5e-3" 4, "7" 0); 0 for a text without a number.
int ShownDecimals(const char16_t* text) {
    const char16_t* end = text;
    WideToDecimal(text, &end, nullptr);
    const char16_t* p = std::find(text, end, u'.');
    int decimals = 0;
    if (p < end) decimals = Digits(++p, end);
    p = std::find_if(text, end, [](char16_t c) { return c == u'e' || c == u'E'; });
    if (p == end) return decimals;
    const bool negative = ++p < end && *p == u'-';
    if (p < end && (*p == u'-' || *p == u'+')) ++p;
    long exponent = 0;
    for (; p < end && exponent < 1000; ++p) exponent = exponent * 10 + (*p - u'0');
    return static_cast<int>(
        std::clamp<long>(decimals + (negative ? exponent : -exponent), 0, kMaxDecimals));
}

// The decimals of the shortest text that reads back as value.
int OffsetDecimals(double value) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const char* point = std::find(buffer, result.ptr, '.');
    return point == result.ptr ? 0 : static_cast<int>(result.ptr - point - 1);
}

}  // namespace

PlayTimeShift::PlayTimeShift(double offset, bool stopAtZero)
    : m_dOffset(offset),
      m_bStopAtZero(stopAtZero),
      m_nOffsetDecimals(std::min(OffsetDecimals(offset), kMaxDecimals)) {}

CString PlayTimeShift::Apply(const CString& playTime) const {
    const char16_t* text = playTime.GetString();
    double value = WideToDouble(text) + m_dOffset;
    // A sum beyond the largest number is clamped to it, as WideToDouble clamps a text.
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    if (m_bStopAtZero && value < 0) value = 0;
    const int decimals =
        std::clamp(std::max(ShownDecimals(text), m_nOffsetDecimals), kMinDecimals, kMaxDecimals);
    return FixedText(value, decimals);
}

bool PlayTimeShift::MakesNegative(const CString& playTime) const {
    return WideToDouble(playTime.GetString()) + m_dOffset < 0;
}
