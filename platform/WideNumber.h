// The C run-time's wide number conversions, over UTF-16 text.
#pragma once

#include <cstdint>

// Reads a long as wcstol does with base 10 or 16: leading white space, an optional sign,
// for base 16 an optional "0x"/"0X"; no digits give 0; values are clamped to the 32-bit
// limits. end, when given, receives the first code unit not used (text itself when none).
std::int32_t WideToLong(const char16_t* text, const char16_t** end, int base);

// Reads an int as _wtoi does: base 10, no digits give 0.
std::int32_t WideToInt(const char16_t* text);

// Reads a double as _wtof does: leading white space, decimal notation with '.', optional
// exponent (also "inf"/"nan" as strtod reads them); no number gives 0.0.
double WideToDouble(const char16_t* text);
