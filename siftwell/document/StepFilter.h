// A step of a query chain made ready to narrow a list of records: a condition's predicate
// with its prepared value, or the merging of repeated comments.
#pragma once

#include <optional>
#include <vector>

#include "document/QueryMatcher.h"
#include "document/QueryStep.h"

class StepFilter {
public:
    // step made ready; nullopt with problem for a condition whose value cannot be used (see
    // QueryMatcher::Make).
    static std::optional<StepFilter> Make(const QueryStep& step, CString& problem);

    // Narrows indices (into subs) to the records the step keeps, keeping their order.
    void Apply(const std::vector<SubItem>& subs, std::vector<int>& indices) const;

private:
    StepFilter(QueryStep step, std::optional<QueryMatcher> matcher)
        : m_step(std::move(step)), m_matcher(std::move(matcher)) {}

    QueryStep m_step;
    std::optional<QueryMatcher> m_matcher;
};
