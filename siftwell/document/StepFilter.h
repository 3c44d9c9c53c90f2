// SPDX-License-Identifier: MIT
// A step of a query chain made ready to narrow a list of records, or to judge the records of
// a file one at a time: a condition's predicate with its prepared value, or the merging of
// repeated comments.
#pragma once

#include <optional>
#include <vector>

#include "document/QueryMatcher.h"
#include "document/QueryStep.h"
#include "document/RepeatMerger.h"
#include "document/StepOutcome.h"

class StepFilter {
public:
    // step made ready; nullopt with problem for a condition whose value cannot be used (see
    // QueryMatcher::Make).
    static std::optional<StepFilter> Make(const QueryStep& step, CString& problem);
    // Every step of steps made ready, in order, into filters; false with the first step's
    // problem when one cannot be used (filters then holds the steps before it). An empty
    // chain gives no filters.
    static bool MakeChain(const std::vector<QueryStep>& steps, std::vector<StepFilter>& filters,
                          CString& problem);

    // Narrows indices (into subs) to the records the step keeps, keeping their order.
    void Apply(const std::vector<SubItem>& subs, std::vector<int>& indices) const;

    // The step's decision on sub, the next record of a file in file order: the same as Apply
    // on the file's records that reached the step, or NeedsWholeFile where one pass cannot
    // tell (a merge given a record earlier in play time than the one before).
    StepOutcome Take(const SubItem& sub);

private:
    StepFilter(QueryStep step, std::optional<QueryMatcher> matcher);

    QueryStep m_step;
    // A condition step's predicate; none for a merge step.
    std::optional<QueryMatcher> m_matcher;
    // A merge step's state for Take; Apply makes a merger of its own.
    std::optional<RepeatMerger> m_merger;
};

// The decision of chain on sub, the next record of a file: each step's Take in turn, stopping
// at the first that does not keep it (so a step sees only what the steps before it kept).
// Keep for an empty chain.
StepOutcome TakeThroughChain(std::vector<StepFilter>& chain, const SubItem& sub);
