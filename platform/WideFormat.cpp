// SPDX-License-Identifier: MIT
#include "platform/WideFormat.h"

#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/CString.h"

namespace {

// Width of the integer argument a length modifier names. As on Windows, 'l' is 32 bits (the
// system's code passes 32-bit result codes to "%08.8lx"); "ll", "I64", 'j', 'z', 't' and 'I'
// are 64 bits.
enum class Size { Char, Short, Int, Wide };

struct FormatField {
    std::string flags;
    int width = -1;
    int precision = -1;
    Size size = Size::Int;
    bool narrowText = false;  // 'h' (or 'S'/'C'): the argument is a narrow char / char*
    bool longDouble = false;
};

// Switches the calling thread to the "C" locale for as long as it lives, so that the numbers
// snprintf makes have '.' as decimal point and no grouping whatever setlocale chose.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return c;
    }
    locale_t m_previous;
};

void AppendAscii(std::u16string& out, const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        out += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
}

// Formats one value with snprintf and the narrow conversion built from field.
template <class T>
void AppendNumber(std::u16string& out, const FormatField& field, const char* lengthModifier,
                  char conversion, T value) {
    std::string format = "%" + field.flags;
    if (field.width >= 0) format += std::to_string(field.width);
    if (field.precision >= 0) format += "." + std::to_string(field.precision);
    format += lengthModifier;
    format += conversion;
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buffer) {
        AppendAscii(out, buffer, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format.c_str(), value);
    AppendAscii(out, big.data(), static_cast<size_t>(n));
}

// Pads text to the field width: on the right with '-', else on the left.
void AppendPadded(std::u16string& out, const FormatField& field, std::u16string_view text) {
    const bool left = field.flags.find('-') != std::string::npos;
    const size_t pad = field.width > 0 && static_cast<size_t>(field.width) > text.size()
                           ? static_cast<size_t>(field.width) - text.size()
                           : 0;
    if (!left) out.append(pad, u' ');
    out += text;
    if (left) out.append(pad, u' ');
}

// Reads a count of digits, capped so that it cannot overflow.
int ReadCount(const char16_t*& p) {
    int value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        value = value < 100000000 ? value * 10 + (*p - u'0') : value;
    return value;
}

// Reads flags, width, precision and length modifier (C99 and Microsoft) after the '%'.
void ParseField(const char16_t*& p, va_list& args, FormatField& field) {
    for (; *p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0'; ++p) {
        if (field.flags.find(static_cast<char>(*p)) == std::string::npos)
            field.flags += static_cast<char>(*p);
    }
    if (*p == u'*') {
        ++p;
        field.width = va_arg(args, int);
        if (field.width < 0) {  // a negative width from the arguments means left alignment
            field.flags += '-';
            field.width = field.width == INT32_MIN ? INT32_MAX : -field.width;
        }
    } else if (*p >= u'0' && *p <= u'9') {
        field.width = ReadCount(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            ++p;
            field.precision = va_arg(args, int);
            if (field.precision < 0) field.precision = -1;
        } else {
            field.precision = ReadCount(p);
        }
    }
    if (p[0] == u'h' && p[1] == u'h') {
        field.size = Size::Char, p += 2;
    } else if (*p == u'h') {
        field.size = Size::Short, field.narrowText = true, ++p;
    } else if (p[0] == u'l' && p[1] == u'l') {
        field.size = Size::Wide, p += 2;
    } else if (*p == u'l' || *p == u'w') {
        ++p;
    } else if (*p == u'L') {
        field.longDouble = true, field.size = Size::Wide, ++p;
    } else if (*p == u'j' || *p == u'z' || *p == u't' || *p == u'q') {
        field.size = Size::Wide, ++p;
    } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        field.size = Size::Wide, p += 3;
    } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
        p += 3;
    } else if (*p == u'I') {
        field.size = Size::Wide, ++p;
    }
}

// The text of %s (or %c with a one-unit text), cut to the precision and padded to the width.
template <class Char>
void AppendText(std::u16string& out, const FormatField& field, std::basic_string_view<Char> text) {
    if (field.precision >= 0 && text.size() > static_cast<size_t>(field.precision))
        text = text.substr(0, static_cast<size_t>(field.precision));
    if constexpr (std::is_same_v<Char, char>)
        AppendPadded(out, field, CString::FromUtf8(text).str());
    else
        AppendPadded(out, field, text);
}

// Formats one conversion; false when the letter names none.
bool AppendConversion(std::u16string& out, const FormatField& field, char16_t conversion,
                      va_list& args) {
    switch (conversion) {
        case u'd':
        case u'i': {
            long long v = field.size == Size::Wide ? va_arg(args, long long) : va_arg(args, int);
            if (field.size == Size::Short) v = static_cast<short>(v);
            if (field.size == Size::Char) v = static_cast<signed char>(v);
            AppendNumber(out, field, "ll", 'd', v);
            return true;
        }
        case u'u':
        case u'o':
        case u'x':
        case u'X': {
            unsigned long long v = field.size == Size::Wide ? va_arg(args, unsigned long long)
                                                            : va_arg(args, unsigned int);
            if (field.size == Size::Short) v = static_cast<unsigned short>(v);
            if (field.size == Size::Char) v = static_cast<unsigned char>(v);
            AppendNumber(out, field, "ll", static_cast<char>(conversion), v);
            return true;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            if (field.longDouble)
                AppendNumber(out, field, "L", static_cast<char>(conversion),
                             va_arg(args, long double));
            else
                AppendNumber(out, field, "", static_cast<char>(conversion), va_arg(args, double));
            return true;
        case u'p': {
            FormatField pointer = field;
            pointer.precision = -1;
            AppendNumber(out, pointer, "", 'p', va_arg(args, void*));
            return true;
        }
        case u'c':
        case u'C': {
            const int v = va_arg(args, int);
            const char16_t ch = field.narrowText || conversion == u'C'
                                    ? static_cast<char16_t>(static_cast<unsigned char>(v))
                                    : static_cast<char16_t>(v);
            AppendPadded(out, field, std::u16string_view(&ch, 1));
            return true;
        }
        case u's':
        case u'S':
            if (field.narrowText || conversion == u'S') {
                const char* s = va_arg(args, const char*);
                AppendText(out, field, s ? std::string_view(s) : std::string_view("(null)"));
            } else {
                const char16_t* s = va_arg(args, const char16_t*);
                AppendText(out, field, s ? std::u16string_view(s) : std::u16string_view(u"(null)"));
            }
            return true;
        case u'n':
            (void)va_arg(args, void*);  // never written to: %n is a known attack vector
            return true;
        default:
            return false;
    }
}

}  // namespace

std::u16string WideFormatV(const char16_t* format, va_list args) {
    std::u16string out;
    if (!format) return out;
    CLocaleScope cLocale;
    va_list rest;
    va_copy(rest, args);
    for (const char16_t* p = format; *p;) {
        if (*p != u'%') {
            const char16_t* run = p;
            while (*p && *p != u'%') ++p;
            out.append(run, static_cast<size_t>(p - run));
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            out += u'%';
            ++p;
            continue;
        }
        FormatField field;
        ParseField(p, rest, field);
        const char16_t conversion = *p;
        if (conversion) ++p;
        // Not a conversion: the text is kept as it stands.
        if (!AppendConversion(out, field, conversion, rest))
            out.append(start, static_cast<size_t>(p - start));
    }
    va_end(rest);
    return out;
}

std::u16string WideFormat(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string out = WideFormatV(format, args);
    va_end(args);
    return out;
}
