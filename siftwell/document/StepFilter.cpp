#include "document/StepFilter.h"

#include "document/RepeatMerger.h"

std::optional<StepFilter> StepFilter::Make(const QueryStep& step, CString& problem) {
    if (step.kind == QueryStep::Kind::MergeRepeats) return StepFilter(step, std::nullopt);
    std::optional<QueryMatcher> matcher = QueryMatcher::Make(step.condition, step.value, problem);
    if (!matcher) return std::nullopt;
    return StepFilter(step, std::move(matcher));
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
