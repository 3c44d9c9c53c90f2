// SPDX-License-Identifier: MIT
// printf-style formatting into UTF-16.
#pragma once

#include <cstdarg>
#include <string>

#include "commentbase/commentbase_export.h"

// Formats like swprintf for the conversions the system uses: %i %d %u %x %X %lx %f %e %g
// %c %s %% with flags, width and precision; %s takes a const char16_t* (null prints
// "(null)"); %c takes an int code unit. Numbers are formatted in the "C" locale. Text that is
// no conversion is copied as it stands.
//
// Integer widths are those of the platform the formats come from, not of this one's long:
// no modifier and 'l' read a 32-bit argument (int, std::int32_t, std::uint32_t, HRESULT:
// "%08.8lx" takes a result code as it is), "ll" and "I64" read a long long. A long or
// unsigned long argument (std::int64_t, size_t) matches neither: convert it to the type the
// conversion reads.
COMMENTBASE_API std::u16string WideFormatV(const char16_t* format, va_list args);
COMMENTBASE_API std::u16string WideFormat(const char16_t* format, ...);
