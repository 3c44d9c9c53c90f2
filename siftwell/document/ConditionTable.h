// SPDX-License-Identifier: MIT
// Everything that varies by query condition, in one table: the combo box label, the
// condition text, the predicate, how the value is made ready and checked, and the
// command-line option with its help line. The combo box, the caption bar's texts, the
// document's predicates, the tool's options and its help are all built from it.
#pragma once

#include <span>

#include "document/QueryCondition.h"
#include "document/QueryValue.h"
#include "document/SubItem.h"

// A predicate: true when the record satisfies the condition for the prepared value.
using QueryFunc = bool (*)(const SubItem& sub, const QueryValue& value);

// What a strict reader (the tool's options, rule files) accepts as a condition's value.
enum class ValueKind {
    Text,      // anything
    HexColor,  // an optional "#", an optional "0x", hexadecimal digits
    Seconds,   // a decimal number
    Pattern,   // a regular expression RE2 compiles
    Count,     // a whole number from 0
};

struct ConditionRow {
    QueryCondition condition;
    // The combo box item.
    const char16_t* label;
    // The condition text, with the value as typed in its "%s" place.
    const char16_t* textFormat;
    QueryFunc predicate;
    ValueKind kind;
    // The tool's option without its dashes (also the rule file's word), the name of its value
    // in the help, and its help line (UTF-8).
    const char* option;
    const char* valueName;
    const char* help;
};

// The rows, in condition order: row i is condition i.
std::span<const ConditionRow> ConditionRows();
// The row of condition.
const ConditionRow& RowOf(QueryCondition condition);
// The row whose option is option (without dashes); null when none is.
const ConditionRow* RowOfOption(std::string_view option);
