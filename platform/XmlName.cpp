// SPDX-License-Identifier: MIT
#include "platform/XmlName.h"

#include <cstdint>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// NameStartChar of XML 1.0 (fifth edition) for the Basic Multilingual Plane, colon excluded.
constexpr bool IsNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C ||
           c == 0x200D || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) ||
           (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD);
}

constexpr bool IsNamePart(char16_t c) {
    return IsNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

// What an ASCII character may be in a name, worked out once: names are nearly always ASCII
// and written once per element.
enum : std::uint8_t { kNotInName = 0, kNamePart = 1, kNameStart = 2 };

struct AsciiNameTable {
    std::uint8_t kinds[128] = {};
    constexpr AsciiNameTable() {
        for (char16_t c = 0; c < 128; ++c)
            kinds[c] = IsNameStart(c) ? kNameStart : IsNamePart(c) ? kNamePart : kNotInName;
    }
};

constexpr AsciiNameTable kAsciiNames;

}  // namespace

bool IsXmlNcName(const char16_t* name) {
    if (name == nullptr || *name == 0) return false;
    for (const char16_t* p = name; *p != 0; ++p) {
        if (*p < 128) {
            const std::uint8_t kind = kAsciiNames.kinds[*p];
            if (kind == kNotInName || (p == name && kind != kNameStart)) return false;
            continue;
        }
        // Planes 1 to 14 (U+10000 to U+EFFFF) may start and continue a name.
        if (*p >= 0xD800 && *p < 0xDB80 && IsLowSurrogate(p[1])) {
            ++p;
            continue;
        }
        if (!(p == name ? IsNameStart(*p) : IsNamePart(*p))) return false;
    }
    return true;
}

std::size_t ValidXmlTextLength(const char16_t* text) {
    if (text == nullptr) return 0;
    const char16_t* p = text;
    for (; *p != 0; ++p) {
        const char16_t c = *p;
        if (c >= 0x20 && c < 0xD800) continue;
        if (c < 0x20) {
            if (c == u'\t' || c == u'\n' || c == u'\r') continue;
            return kInvalidXmlText;
        }
        if (IsHighSurrogate(c) && IsLowSurrogate(p[1])) {
            ++p;
            continue;
        }
        if (c < 0xE000 || c == 0xFFFE || c == 0xFFFF) return kInvalidXmlText;
    }
    return static_cast<std::size_t>(p - text);
}
