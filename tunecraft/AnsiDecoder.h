// SPDX-License-Identifier: MIT
// Converts 8-bit text in the system's ANSI code page to UTF-16.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

#include "tunecraft/TemplateSmartPtrArray.h"

class AnsiDecoder {
public:
    // The ANSI code page: the environment variable TUNECRAFT_ANSI_CODEPAGE when it is set and
    // not empty (an iconv name such as CP936), else the character set of the process's locale
    // as the environment names it; the process's global locale is not changed.
    static std::string CodePageName();

    // Opens the conversion from TunecraftAnsiCodePage(); an unknown name is traced, and then every
    // conversion fails.
    AnsiDecoder();
    ~AnsiDecoder();
    AnsiDecoder(const AnsiDecoder&) = delete;
    AnsiDecoder& operator=(const AnsiDecoder&) = delete;

    // Converts length bytes into out, which moves to a larger heap buffer when needed. The
    // number of UTF-16 units written, or -1 when the bytes do not convert.
    long Convert(const char* bytes, size_t length, CTemplateSmartPtrArray<char16_t>& out);

private:
    iconv_t m_cd;
};
