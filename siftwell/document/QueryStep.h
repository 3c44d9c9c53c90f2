// SPDX-License-Identifier: MIT
// One step of a query chain as the user or a rule file gave it: a condition with its value,
// or the merging of repeated comments.
#pragma once

#include "document/QueryCondition.h"
#include "platform/CString.h"

struct QueryStep {
    enum class Kind { Condition, MergeRepeats };

    Kind kind = Kind::Condition;
    // A condition step: the condition and its value exactly as typed.
    QueryCondition condition = QueryCondition::Contains;
    CString value;
    // A merging step: the window of play time in seconds (0 or more), and whether texts are
    // compared loosely (see RepeatKey).
    double seconds = 0;
    bool loose = false;

    static QueryStep Condition(QueryCondition condition, CString value) {
        QueryStep step;
        step.condition = condition;
        step.value = std::move(value);
        return step;
    }
    static QueryStep MergeRepeats(double seconds, bool loose) {
        QueryStep step;
        step.kind = Kind::MergeRepeats;
        step.seconds = seconds;
        step.loose = loose;
        return step;
    }
};
