// SPDX-License-Identifier: MIT
// Text conversions of the XML layer between UTF-8 bytes and UTF-16 code units.
#pragma once

#include <cstddef>

// Decodes count bytes of UTF-8 into out, which must have room for count units, and returns
// the end of what was written. A malformed or truncated sequence becomes U+FFFD.
char16_t* DecodeUtf8(const char* text, std::size_t count, char16_t* out);

// Encodes one UTF-16 code unit, or the pair at text when it starts a valid surrogate pair,
// into out (room for 4 bytes); returns the end of what was written and advances text past
// what was consumed. A lone surrogate is written as U+FFFD.
char* EncodeUtf8(const char16_t*& text, char* out);

// True for a null name and for "utf-8" in any letter case.
bool IsUtf8EncodingName(const char16_t* name);
