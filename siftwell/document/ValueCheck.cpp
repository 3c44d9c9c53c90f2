// SPDX-License-Identifier: MIT
#include "document/ValueCheck.h"

#include "document/ConditionTable.h"
#include "document/QueryMatcher.h"
#include "messages/Translate.h"
#include "platform/WideNumber.h"

namespace {

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Skips digits from pos; returns how many there were.
size_t SkipDigits(std::string_view text, size_t& pos, bool hex) {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos], hex)) ++pos;
    return pos - start;
}

// True for a hexadecimal colour as a whole: an optional "#", an optional "0x", hex digits.
bool IsHexColor(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '#') ++pos;
    if (text.substr(pos, 2) == "0x" || text.substr(pos, 2) == "0X") pos += 2;
    return SkipDigits(text, pos, true) > 0 && pos == text.size();
}

// True for digits only, of a value the 32-bit count the engine reads can hold.
bool IsCount(std::string_view text) {
    size_t pos = 0;
    return SkipDigits(text, pos, false) > 0 && pos == text.size() &&
           (text.size() < 10 || (text.size() == 10 && text <= "2147483647"));
}

}  // namespace

bool IsDecimalNumber(std::string_view text, bool* overflow) {
    if (text.empty() || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r')) return false;
    const CString wide = Text(text);
    const char16_t* end = nullptr;
    WideToDecimal(wide.GetString(), &end, overflow);
    return end == wide.GetString() + wide.GetLength();
}

CString CheckNumber(std::string_view what, std::string_view text) {
    bool overflow = false;
    if (!IsDecimalNumber(text, &overflow)) return Text(TrFormat("%s“%s”不是数", {what, text}));
    if (overflow) return Text(TrFormat("%s“%s”超出了可用的数值范围", {what, text}));
    return CString();
}

CString CheckConditionValue(QueryCondition condition, std::string_view what,
                            std::string_view value) {
    const std::string named = std::string(what) + Quoted(value);
    switch (RowOf(condition).kind) {
        case ValueKind::Text:
            return CString();
        case ValueKind::HexColor:
            return IsHexColor(value)
                       ? CString()
                       : Text(named + TrUtf8("不是十六进制颜色（例如 FF0000 或 #FF0000）"));
        case ValueKind::Seconds:
            return CheckNumber(what, value);
        case ValueKind::Pattern: {
            std::string error;
            return CompilePattern(std::string(value), error)
                       ? CString()
                       : Text(std::string(what) + Quoted(PatternExcerpt(value)) +
                              TrUtf8("不是有效的正则表达式：") + error);
        }
        case ValueKind::Count:
            return IsCount(value) ? CString() : Text(named + TrUtf8("不是 0 或更大的整数"));
    }
    return CString();
}

CString CheckMergeSeconds(std::string_view what, std::string_view text) {
    const CString problem = CheckNumber(what, text);
    if (!problem.IsEmpty()) return problem;
    if (WideToDouble(Text(text).GetString()) < 0)
        return Text(TrFormat("%s“%s”不能小于 0", {what, text}));
    return CString();
}
