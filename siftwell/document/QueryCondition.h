// SPDX-License-Identifier: MIT
// The query conditions, in combo order. Their number is their index in the combo box and in
// stored selections, so new conditions are only ever appended.
#pragma once

enum class QueryCondition : int {
    Contains,
    NotContains,
    ModeIs,
    ColorIs,
    EarlierThan,
    LaterThan,
    MatchesRegex,
    NotMatchesRegex,
    LongerThan,
};

// The number of conditions; valid indices are 0 to kConditionCount - 1.
inline constexpr int kConditionCount = 9;

// The condition of combo index, or false for an index that names none.
inline bool ConditionOfIndex(int index, QueryCondition& condition) {
    if (index < 0 || index >= kConditionCount) return false;
    condition = static_cast<QueryCondition>(index);
    return true;
}
