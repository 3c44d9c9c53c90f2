// SPDX-License-Identifier: MIT
#include "subtitles/CommentText.h"

namespace {

void AppendCodePoint(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// The character of the reference at the start of text ("&...;"), and its length; 0 when
// there is none.
size_t ReadReference(std::u16string_view text, char32_t& c) {
    struct Named {
        std::u16string_view name;
        char32_t c;
    };
    static constexpr Named kNamed[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''},
    };
    for (const Named& named : kNamed)
        if (text.substr(0, named.name.size()) == named.name) {
            c = named.c;
            return named.name.size();
        }
    if (text.size() < 4 || text[1] != u'#') return 0;
    const bool hex = text[2] == u'x' || text[2] == u'X';
    size_t i = hex ? 3 : 2;
    std::uint32_t value = 0;
    const size_t first = i;
    for (; i < text.size() && i < first + 8; ++i) {
        const char16_t d = text[i];
        int digit = -1;
        if (d >= u'0' && d <= u'9')
            digit = d - u'0';
        else if (hex && d >= u'a' && d <= u'f')
            digit = d - u'a' + 10;
        else if (hex && d >= u'A' && d <= u'F')
            digit = d - u'A' + 10;
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (i == first || i >= text.size() || text[i] != u';') return 0;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return 0;
    c = value;
    return i + 1;
}

}  // namespace

void AppendSiteTextAsShown(std::u16string_view text, std::u16string& out) {
    if (text.find_first_of(u"/&") == std::u16string_view::npos) {
        out += text;
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'n') {
            out += u'\n';
            ++i;
            continue;
        }
        char32_t c = 0;
        if (text[i] == u'&') {
            if (const size_t length = ReadReference(text.substr(i), c)) {
                AppendCodePoint(c, out);
                i += length - 1;
                continue;
            }
        }
        out += text[i];
    }
}

bool IsOwnerScript(std::u16string_view text) { return !text.empty() && text[0] == u'/'; }

bool IsEmoji(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}
