// SPDX-License-Identifier: MIT
#include "subtitles/AnsiEncoder.h"

#include <errno.h>
#include <strings.h>

namespace {

// The code point that starts at text (UTF-8), or U+FFFD when the bytes are not one.
char32_t FirstCodePoint(std::string_view text) {
    if (text.empty()) return 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) return lead;
    if (text.size() < length) return 0xFFFD;
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) value = (value << 6) | (text[i] & 0x3F);
    return value;
}

}  // namespace

AnsiEncoder::AnsiEncoder(std::string codePage) : m_codePage(std::move(codePage)) {
    m_passThrough =
        strcasecmp(m_codePage.c_str(), "UTF-8") == 0 || strcasecmp(m_codePage.c_str(), "UTF8") == 0;
    if (!m_passThrough) m_cd = iconv_open(m_codePage.c_str(), "UTF-8");
}

AnsiEncoder::~AnsiEncoder() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
}

bool AnsiEncoder::IsOpen() const { return m_passThrough || m_cd != reinterpret_cast<iconv_t>(-1); }

bool AnsiEncoder::Convert(std::string_view utf8, std::string& out, char32_t& failed) {
    if (m_passThrough) {
        out.append(utf8);
        return true;
    }
    if (!IsOpen()) return false;
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    while (inLeft > 0) {
        const size_t start = out.size();
        const size_t room = inLeft * 2 + 16;
        out.resize(start + room);
        char* target = out.data() + start;
        size_t targetLeft = room;
        const size_t result = iconv(m_cd, &in, &inLeft, &target, &targetLeft);
        const int error = errno;
        out.resize(start + (room - targetLeft));
        if (result != static_cast<size_t>(-1)) break;
        if (error == E2BIG) continue;
        failed = FirstCodePoint(std::string_view(in, inLeft));
        return false;
    }
    return true;
}
