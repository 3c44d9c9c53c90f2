// SPDX-License-Identifier: MIT
#include "tunecraft/AnsiCodePage.h"

#include <strings.h>

#include "tunecraft/AnsiDecoder.h"

namespace {

// The names iconv and the C library give the character set of ASCII.
bool IsAsciiOnly(const std::string& name) {
    for (const char* ascii : {"ANSI_X3.4-1968", "ASCII", "US-ASCII", "646"})
        if (strcasecmp(name.c_str(), ascii) == 0) return true;
    return false;
}

}  // namespace

std::string TunecraftAnsiCodePage() {
    std::string name = AnsiDecoder::CodePageName();
    return IsAsciiOnly(name) ? std::string("CP936") : name;
}
