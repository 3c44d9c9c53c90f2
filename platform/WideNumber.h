// SPDX-License-Identifier: MIT
// The C run-time's wide number conversions, over UTF-16 text.
#pragma once

#include <cstdint>

// Reads a long as wcstol does with base 10 or 16: leading white space, an optional sign,
// for base 16 an optional "0x"/"0X"; no digits give 0; values are clamped to the 32-bit
// limits. end, when given, receives the first code unit not used (text itself when none).
std::int32_t WideToLong(const char16_t* text, const char16_t** end, int base);

// Reads an int as _wtoi does: base 10, no digits give 0.
std::int32_t WideToInt(const char16_t* text);

// Reads the decimal number at the start of text: leading white space, an optional sign, digits
// with at most one '.', an optional exponent (e or E, optional sign, digits). Nothing else is a
// number: no hexadecimal, "inf" or "nan"; a text without a number reads 0.0. A value beyond
// the range of double reads as the largest finite double of its sign, so every result is
// finite and ordered. end, when given, receives the first code unit not used (text itself
// when there is no number); overflow, when given, is set to whether the value was clamped.
double WideToDecimal(const char16_t* text, const char16_t** end, bool* overflow);

// Reads a double as _wtof does, with the grammar of WideToDecimal.
double WideToDouble(const char16_t* text);
