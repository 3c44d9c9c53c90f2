// SPDX-License-Identifier: MIT
#include "platform/SystemPath.h"

#include <cstdio>

#include "platform/XmlUtf.h"

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool IsEscape(char16_t unit) { return unit >= kFirstEscape && unit <= kLastEscape; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF are not).
size_t SequenceLength(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(at(i))) return 0;
    return length;
}

// The short escape of a line break or tab in a message ("\\n"); null for any other unit.
const char* ShortEscape(char16_t unit) {
    switch (unit) {
        case u'\n':
            return "\\n";
        case u'\r':
            return "\\r";
        case u'\t':
            return "\\t";
        default:
            return nullptr;
    }
}

// True for a unit that would break a one-line message or move the cursor: C0, DEL, C1 and the
// line and paragraph separators.
bool IsControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
}

}  // namespace

CString PathFromSystem(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = SequenceLength(bytes.substr(pos));
        if (length == 0) {
            text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[pos]));
            ++pos;
            continue;
        }
        // Valid UTF-8 of this length; CString's decoder gives exactly its code units.
        text += CString::FromUtf8(bytes.substr(pos, length)).str();
        pos += length;
    }
    return CString(std::move(text));
}

std::string PathToSystem(const CString& path) {
    const std::u16string& units = path.str();
    std::string bytes;
    bytes.reserve(units.size());
    // The string ends in a NUL, which the encoder may look at after a last high surrogate.
    const char16_t* at = units.c_str();
    const char16_t* const end = at + units.size();
    while (at < end) {
        // An escaped byte goes back as itself; anything else, a surrogate pair as one
        // character and a lone surrogate as U+FFFD, as UTF-8.
        if (IsEscape(*at)) {
            bytes += static_cast<char>(*at++ - 0xDC00);
            continue;
        }
        char utf8[4];
        bytes.append(utf8, EncodeUtf8(at, utf8));
    }
    return bytes;
}

bool HasUndecodedBytes(const CString& path) {
    const std::u16string& units = path.str();
    for (size_t i = 0; i < units.size(); ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            ++i;
        else if (IsEscape(units[i]))
            return true;
    }
    return false;
}

CString PathForDisplay(const CString& path) {
    const std::u16string& units = path.str();
    std::u16string shown;
    shown.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char escape[8];
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            shown += units[i];
            shown += units[++i];
            continue;
        }
        if (IsEscape(units[i])) {
            std::snprintf(escape, sizeof escape, "\\x%02X", units[i] - 0xDC00);
        } else if (const char* brief = ShortEscape(units[i])) {
            std::snprintf(escape, sizeof escape, "%s", brief);
        } else if (IsControl(units[i])) {
            std::snprintf(escape, sizeof escape, units[i] < 0x20 ? "\\x%02X" : "\\u%04X",
                          static_cast<unsigned>(units[i]));
        } else {
            shown += units[i];
            continue;
        }
        shown += CString::FromUtf8(escape).str();
    }
    return CString(std::move(shown));
}
