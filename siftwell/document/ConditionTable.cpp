// SPDX-License-Identifier: MIT
#include "document/ConditionTable.h"

#include "document/QueryPredicates.h"
#include "messages/Translate.h"

namespace {

constexpr ConditionRow kRows[kConditionCount] = {
    {QueryCondition::Contains, N_(u"内容包含"), N_(u"(包含如下字句：\"%s\")"), QueryContains,
     ValueKind::Text, "contains", "WORDS",
     N_("内容包含 WORDS 中的任一个词（词以空格或全角空格分开，区分大小写）")},
    {QueryCondition::NotContains, N_(u"内容不包含"), N_(u"(不包含如下字句：\"%s\")"),
     QueryNotContains, ValueKind::Text, "not-contains", "WORDS",
     N_("内容不包含 WORDS 中的任何一个词")},
    {QueryCondition::ModeIs, N_(u"字幕显示模式为"), N_(u"(字幕显示模式为：\"%s\")"), QueryModeIs,
     ValueKind::Text, "mode", "M", N_("模式的文字正好是 M（如 1、4、5）")},
    {QueryCondition::ColorIs, N_(u"字幕颜色为"), N_(u"(字幕颜色为：\"%s\")"), QueryColorIs,
     ValueKind::HexColor, "color", "C", N_("颜色等于十六进制的 C（如 FF0000、#FF0000、0xFF0000）")},
    {QueryCondition::EarlierThan, N_(u"字幕显示时间早于"), N_(u"(显示时间早于：\"%s\")"),
     QueryEarlierThan, ValueKind::Seconds, "before", "SECONDS",
     N_("播放时间不晚于 SECONDS 秒（含）")},
    {QueryCondition::LaterThan, N_(u"字幕显示时间晚于"), N_(u"(显示时间晚于：\"%s\")"),
     QueryLaterThan, ValueKind::Seconds, "after", "SECONDS", N_("播放时间不早于 SECONDS 秒（含）")},
    {QueryCondition::MatchesRegex, N_(u"匹配正则"), N_(u"(匹配正则表达式：\"%s\")"),
     QueryMatchesRegex, ValueKind::Pattern, "regex", "PATTERN",
     N_("内容某处匹配正则表达式 PATTERN（RE2 语法；(?i) 开头不分大小写）")},
    {QueryCondition::NotMatchesRegex, N_(u"不匹配正则"), N_(u"(不匹配正则表达式：\"%s\")"),
     QueryNotMatchesRegex, ValueKind::Pattern, "not-regex", "PATTERN",
     N_("内容的任何一处都不匹配正则表达式 PATTERN")},
    {QueryCondition::LongerThan, N_(u"字数多于"), N_(u"(字数多于：\"%s\")"), QueryLongerThan,
     ValueKind::Count, "longer-than", "N",
     N_("内容的字数多于 N（按 Unicode 字符计，表情符号也算一个）")},
};

// Row i must be condition i: conditions index the table.
constexpr bool RowsInConditionOrder() {
    for (int i = 0; i < kConditionCount; ++i)
        if (static_cast<int>(kRows[i].condition) != i) return false;
    return true;
}
static_assert(RowsInConditionOrder());

}  // namespace

std::span<const ConditionRow> ConditionRows() { return kRows; }

const ConditionRow& RowOf(QueryCondition condition) { return kRows[static_cast<int>(condition)]; }

const ConditionRow* RowOfOption(std::string_view option) {
    for (const ConditionRow& row : kRows)
        if (option == row.option) return &row;
    return nullptr;
}
