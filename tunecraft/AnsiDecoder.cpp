// SPDX-License-Identifier: MIT
#include "tunecraft/AnsiDecoder.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "platform/CString.h"
#include "platform/HResult.h"
#include "platform/Trace.h"
#include "tunecraft/AnsiCodePage.h"

namespace {

constexpr const char* kUtf16Native =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

}  // namespace

std::string AnsiDecoder::CodePageName() {
    const char* chosen = std::getenv("TUNECRAFT_ANSI_CODEPAGE");
    if (chosen && *chosen) return chosen;
    // A locale object of its own, so that the global locale of the program stays as it is.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    // A locale the environment names but the system lacks: the C library keeps the "C"
    // locale then, and so does this.
    if (!locale) locale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    if (!locale) return "ANSI_X3.4-1968";
    std::string name = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return name;
}

AnsiDecoder::AnsiDecoder() {
    const std::string codePage = TunecraftAnsiCodePage();
    m_cd = iconv_open(kUtf16Native, codePage.c_str());
    if (m_cd == reinterpret_cast<iconv_t>(-1))
        Trace(u"Error opening the conversion from code page %s, error is %08.8lx",
              CString::FromUtf8(codePage).GetString(), HResultFromSystemError(errno));
}

AnsiDecoder::~AnsiDecoder() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
}

long AnsiDecoder::Convert(const char* bytes, size_t length, CTemplateSmartPtrArray<char16_t>& out) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return -1;
    for (;;) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes);
        size_t inLeft = length;
        char* target = reinterpret_cast<char*>(out.Get());
        size_t targetLeft = out.Size() * sizeof(char16_t);
        size_t result = iconv(m_cd, &in, &inLeft, &target, &targetLeft);
        if (result != static_cast<size_t>(-1))
            result = iconv(m_cd, nullptr, nullptr, &target, &targetLeft);
        if (result != static_cast<size_t>(-1))
            return static_cast<long>(out.Size() - targetLeft / sizeof(char16_t));
        if (errno != E2BIG) return -1;
        // Two units per byte hold every line of the usual code pages; grow again otherwise.
        out.Reallocate(std::max(out.Size() * 2, length * 2 + 2), 0);
    }
}
