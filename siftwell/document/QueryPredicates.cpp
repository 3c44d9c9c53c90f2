#include "document/QueryPredicates.h"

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

}  // namespace

bool QueryContains(const SubItem& sub, const CString& value) {
    return ContainsAnyWord(sub.message.str(), value.str());
}

bool QueryNotContains(const SubItem& sub, const CString& value) {
    return !QueryContains(sub, value);
}

bool QueryModeIs(const SubItem& sub, const CString& value) { return sub.style.mode == value; }

bool QueryColorIs(const SubItem& sub, const CString& value) {
    const int hash = value.Find(u"#");
    const char16_t* hex = value.GetString() + (hash < 0 ? 0 : hash + 1);
    return WideToLong(sub.style.color.GetString(), nullptr, 10) == WideToLong(hex, nullptr, 16);
}

bool QueryEarlierThan(const SubItem& sub, const CString& value) {
    return WideToDouble(sub.playTime.GetString()) <= WideToDouble(value.GetString());
}

bool QueryLaterThan(const SubItem& sub, const CString& value) {
    return WideToDouble(sub.playTime.GetString()) >= WideToDouble(value.GetString());
}
