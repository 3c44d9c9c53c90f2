// SPDX-License-Identifier: MIT
// A wide text of UTF-16 code units, compared code unit by code unit.
//
// Exported by the commentbase library alone; the comment libraries and their callers share it.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "commentbase/commentbase_export.h"

class COMMENTBASE_API CString {
public:
    // An empty text.
    CString() = default;
    // A copy of a NUL-terminated text; a null pointer gives the empty text.
    CString(const char16_t* text);
    // A copy of the first length code units of text.
    CString(const char16_t* text, int length);
    // A text holding exactly these code units.
    CString(std::u16string text) : m_str(std::move(text)) {}
    CString(std::u16string_view text) : m_str(text) {}

    // The text decoded from UTF-8; invalid sequences become U+FFFD.
    static CString FromUtf8(std::string_view utf8);
    // The text encoded as UTF-8; a lone surrogate becomes U+FFFD.
    std::string ToUtf8() const;

    // NUL-terminated code units, valid until the text changes.
    const char16_t* GetString() const { return m_str.c_str(); }
    // The number of UTF-16 code units.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    // Makes the text empty.
    void Empty() { m_str.clear(); }
    // True when the text holds U+0000, which a NUL-terminated view (GetString) would cut off.
    bool ContainsNul() const { return m_str.find(u'\0') != std::u16string::npos; }
    // The code unit at index, which must be below GetLength().
    char16_t GetAt(int index) const { return m_str[static_cast<size_t>(index)]; }
    char16_t operator[](int index) const { return GetAt(index); }

    // Index of the last occurrence of ch, or -1.
    int ReverseFind(char16_t ch) const;
    // Index of the first occurrence of sub at or after start, or -1.
    int Find(const CString& sub, int start = 0) const;
    // The code units from first to the end; an index past the end gives the empty text.
    CString Mid(int first) const;
    // The code units from first, at most count of them; out-of-range values are clamped.
    CString Mid(int first, int count) const;
    // The first count code units (all of them when count exceeds the length; none below 0).
    CString Left(int count) const;

    // Replaces the text by the printf-style formatting of the arguments (see WideFormat.h);
    // %s takes a const char16_t*.
    void Format(const char16_t* format, ...);

    // Appends; comparisons go code unit by code unit.
    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(char16_t ch) {
        m_str += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    // The code units themselves.
    const std::u16string& str() const { return m_str; }
    std::u16string& str() { return m_str; }

private:
    std::u16string m_str;
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept {
        return std::hash<std::u16string>()(s.str());
    }
};
