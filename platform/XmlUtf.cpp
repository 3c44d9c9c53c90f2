// SPDX-License-Identifier: MIT
#include "platform/XmlUtf.h"

#include <cstdint>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char16_t* DecodeUtf8(const char* text, std::size_t count, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = in + count;
    while (in < end) {
        const unsigned char lead = *in;
        // ASCII, all of markup and most of Latin text, comes first and is copied across.
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
        } else if (lead >= 0xC2 && lead < 0xE0 && end - in >= 2 && IsContinuation(in[1])) {
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && end - in >= 3 && IsContinuation(in[1]) &&
                   IsContinuation(in[2])) {
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) |
                                           (in[2] & 0x3F));
            in += 3;
        } else if (lead >= 0xF0 && lead < 0xF5 && end - in >= 4 && IsContinuation(in[1]) &&
                   IsContinuation(in[2]) && IsContinuation(in[3])) {
            const std::uint32_t code = ((lead & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) |
                                       ((in[2] & 0x3Fu) << 6) | (in[3] & 0x3Fu);
            if (code < 0x10000 || code > 0x10FFFF) {
                *out++ = kReplacement;
            } else {
                *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            }
            in += 4;
        } else {
            *out++ = kReplacement;
            ++in;
        }
    }
    return out;
}

char* EncodeUtf8(const char16_t*& text, char* out) {
    std::uint32_t code = *text++;
    if (code >= 0xD800 && code < 0xE000) {
        if (code < 0xDC00 && *text >= 0xDC00 && *text < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (*text++ - 0xDC00);
        } else {
            code = kReplacement;
        }
    }
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool IsUtf8EncodingName(const char16_t* name) {
    if (name == nullptr) return true;
    const char16_t* expected = u"utf-8";
    for (; *expected != 0; ++name, ++expected) {
        const char16_t lower = (*name >= u'A' && *name <= u'Z') ? *name + 32 : *name;
        if (lower != *expected) return false;
    }
    return *name == 0;
}
