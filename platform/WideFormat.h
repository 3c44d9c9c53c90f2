// printf-style formatting into UTF-16.
#pragma once

#include <cstdarg>
#include <string>

// Formats like swprintf for the conversions the system uses: %i %d %u %x %X %lx %f %e %g
// %c %s %% with flags, width and precision; %s takes a const char16_t* (null prints
// "(null)"); %c takes an int code unit. Numbers are formatted in the "C" locale. As on the
// platform the formats come from, 'l' is 32 bits ("%08.8lx" takes a 32-bit result code);
// "ll" and "I64" are 64 bits. Text that is no conversion is copied as it stands.
std::u16string WideFormatV(const char16_t* format, va_list args);
std::u16string WideFormat(const char16_t* format, ...);
