// SPDX-License-Identifier: MIT
#include "document/QueryPredicates.h"

#include <re2/re2.h>

#include <string_view>

#include "platform/WideNumber.h"

namespace {

bool IsWordSeparator(char16_t ch) { return ch == u' ' || ch == u'\u3000'; }

// True when some word of value occurs in text. Words are found in place, without copies,
// because the predicate runs once per record.
bool ContainsAnyWord(std::u16string_view text, std::u16string_view value) {
    size_t pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && IsWordSeparator(value[pos])) ++pos;
        size_t end = pos;
        while (end < value.size() && !IsWordSeparator(value[end])) ++end;
        if (end > pos && text.find(value.substr(pos, end - pos)) != std::u16string_view::npos)
            return true;
        pos = end;
    }
    return false;
}

bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

}  // namespace

bool QueryContains(const SubItem& sub, const QueryValue& value) {
    return ContainsAnyWord(sub.message.str(), value.text.str());
}

bool QueryNotContains(const SubItem& sub, const QueryValue& value) {
    return !QueryContains(sub, value);
}

bool QueryModeIs(const SubItem& sub, const QueryValue& value) {
    return sub.style.mode == value.text;
}

bool QueryColorIs(const SubItem& sub, const QueryValue& value) {
    const int hash = value.text.Find(u"#");
    const char16_t* hex = value.text.GetString() + (hash < 0 ? 0 : hash + 1);
    return WideToLong(sub.style.color.GetString(), nullptr, 10) == WideToLong(hex, nullptr, 16);
}

bool QueryEarlierThan(const SubItem& sub, const QueryValue& value) {
    return WideToDouble(sub.playTime.GetString()) <= WideToDouble(value.text.GetString());
}

bool QueryLaterThan(const SubItem& sub, const QueryValue& value) {
    return WideToDouble(sub.playTime.GetString()) >= WideToDouble(value.text.GetString());
}

bool QueryMatchesRegex(const SubItem& sub, const QueryValue& value) {
    // RE2 reads UTF-8: the message is converted once per record (a lone surrogate becomes
    // U+FFFD).
    return value.pattern && RE2::PartialMatch(sub.message.ToUtf8(), *value.pattern);
}

bool QueryNotMatchesRegex(const SubItem& sub, const QueryValue& value) {
    return !QueryMatchesRegex(sub, value);
}

bool QueryLongerThan(const SubItem& sub, const QueryValue& value) {
    return CodePointCount(sub.message.str()) > value.count;
}

long long CodePointCount(std::u16string_view text) {
    long long count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        ++count;
    }
    return count;
}
