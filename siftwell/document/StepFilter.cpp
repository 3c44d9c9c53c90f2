// SPDX-License-Identifier: MIT
#include "document/StepFilter.h"

StepFilter::StepFilter(QueryStep step, std::optional<QueryMatcher> matcher)
    : m_step(std::move(step)), m_matcher(std::move(matcher)) {
    if (!m_matcher) m_merger.emplace(m_step.seconds, m_step.loose);
}

std::optional<StepFilter> StepFilter::Make(const QueryStep& step, CString& problem) {
    if (step.kind == QueryStep::Kind::MergeRepeats) return StepFilter(step, std::nullopt);
    std::optional<QueryMatcher> matcher = QueryMatcher::Make(step.condition, step.value, problem);
    if (!matcher) return std::nullopt;
    return StepFilter(step, std::move(matcher));
}

bool StepFilter::MakeChain(const std::vector<QueryStep>& steps, std::vector<StepFilter>& filters,
                           CString& problem) {
    filters.clear();
    for (const QueryStep& step : steps) {
        std::optional<StepFilter> filter = Make(step, problem);
        if (!filter) return false;
        filters.push_back(std::move(*filter));
    }
    return true;
}

void StepFilter::Apply(const std::vector<SubItem>& subs, std::vector<int>& indices) const {
    if (!m_matcher) {
        indices = MergeRepeatedComments(subs, indices, m_step.seconds, m_step.loose);
        return;
    }
    std::vector<int> kept;
    for (int index : indices)
        if (m_matcher->Matches(subs[index])) kept.push_back(index);
    indices = std::move(kept);
}

StepOutcome StepFilter::Take(const SubItem& sub) {
    if (m_matcher) return m_matcher->Matches(sub) ? StepOutcome::Keep : StepOutcome::Drop;
    return m_merger->TakeInFileOrder(sub);
}

StepOutcome TakeThroughChain(std::vector<StepFilter>& chain, const SubItem& sub) {
    for (StepFilter& filter : chain) {
        const StepOutcome outcome = filter.Take(sub);
        if (outcome != StepOutcome::Keep) return outcome;
    }
    return StepOutcome::Keep;
}
