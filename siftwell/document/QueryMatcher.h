// SPDX-License-Identifier: MIT
// One condition with its value, ready to test records: the value is read (and a pattern
// compiled) once, then Matches runs the condition's predicate on one record at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/ConditionTable.h"

class QueryMatcher {
public:
    // condition's predicate for value. Every value is usable except a regular expression
    // that RE2 does not compile: then nullopt, with problem naming the pattern and RE2's
    // reason.
    static std::optional<QueryMatcher> Make(QueryCondition condition, const CString& value,
                                            CString& problem);

    // True when record sub satisfies the condition.
    bool Matches(const SubItem& sub) const { return m_predicate(sub, m_value); }

private:
    QueryMatcher(QueryFunc predicate, QueryValue value)
        : m_predicate(predicate), m_value(std::move(value)) {}

    QueryFunc m_predicate;
    QueryValue m_value;
};

// pattern (UTF-8) compiled by RE2 for matching UTF-8 text, with RE2's own logging off; on
// failure null, with RE2's reason (as PatternExcerpt quotes it) in error. A pattern longer
// than 128 KiB is refused without RE2, with that limit as the reason.
std::shared_ptr<const re2::RE2> CompilePattern(const std::string& pattern, std::string& error);

// How a message quotes a pattern (UTF-8), which may be of any length: its first 200
// characters, followed by "…" when it has more; the whole of a shorter one.
std::string PatternExcerpt(std::string_view utf8);
