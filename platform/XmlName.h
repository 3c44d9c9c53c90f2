// SPDX-License-Identifier: MIT
// Character rules of XML 1.0 that the writer checks before it writes.
#pragma once

#include <cstddef>

// True when name is a non-empty XML name without a colon; false for null.
bool IsXmlNcName(const char16_t* name);

// The length of text when every character can stand in an XML 1.0 document (no control
// character other than tab, line feed and carriage return, no U+FFFE or U+FFFF, no lone
// surrogate), else kInvalidXmlText. A null text counts as empty.
std::size_t ValidXmlTextLength(const char16_t* text);
inline constexpr std::size_t kInvalidXmlText = static_cast<std::size_t>(-1);
