// SPDX-License-Identifier: MIT
// Queries, merging of repeated comments, rule files and the condition chain shown in the
// caption bar.
#include "document/ConditionTexts.h"
#include "document/RuleFile.h"
#include "document/SiftwellDoc.h"
#include "document/StepFilter.h"
#include "messages/Translate.h"

namespace {

// The types of the rule file dialogs, in the "Name (*.ext)|*.ext|...||" form.
constexpr const char16_t* kRuleFileFilter = N_(u"Rule Files (*.txt)|*.txt|All Files (*.*)|*.*||");

}  // namespace

bool CSiftwellDoc::ReadQueryInput(QueryCondition& condition, CString& value) {
    int index = 0;
    if (!m_pWindow || !m_pWindow->GetQueryCondition(index)) return false;
    m_nCondition = index;
    return m_pWindow->GetQueryValue(value) && ConditionOfIndex(index, condition);
}

void CSiftwellDoc::OnQuery() {
    QueryCondition condition;
    CString value;
    if (ReadQueryInput(condition, value)) RunQuery(condition, value, false);
}

void CSiftwellDoc::ApplyQuery() {
    QueryCondition condition;
    CString value;
    if (ReadQueryInput(condition, value)) RunQuery(condition, value, true);
}

bool CSiftwellDoc::RunQuery(QueryCondition condition, const CString& value,
                            bool continueFromResults) {
    return RunSteps({QueryStep::Condition(condition, value)}, continueFromResults);
}

bool CSiftwellDoc::RunSteps(const std::vector<QueryStep>& steps) { return RunSteps(steps, true); }

bool CSiftwellDoc::RunSteps(const std::vector<QueryStep>& steps, bool continueFromResults) {
    std::vector<StepFilter> filters;
    CString problem;
    if (!StepFilter::MakeChain(steps, filters, problem)) {
        ReportProblem(Tr(u"无法查询：") + problem, MB_ICONERROR);
        return false;
    }
    if (!continueFromResults) {
        AllIndices();
        StoreHistoryEntry(std::nullopt, false);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        filters[i].Apply(m_AllSubs, m_Results);
        StoreHistoryEntry(steps[i], true);
    }
    ShowConditionText();
    RefreshViews();
    return true;
}

void CSiftwellDoc::NarrowToTimeRange(double from, double to) {
    RunSteps({QueryStep::Condition(QueryCondition::LaterThan, SecondsText(from)),
              QueryStep::Condition(QueryCondition::EarlierThan, SecondsText(to))});
}

void CSiftwellDoc::MergeRepeats(double seconds, bool loose) {
    RunSteps({QueryStep::MergeRepeats(seconds, loose)});
}

void CSiftwellDoc::OnMergeRepeats() {
    double seconds = 10;
    bool loose = false;
    if (m_pWindow && m_pWindow->RunMergeRepeatsDialog(seconds, loose)) MergeRepeats(seconds, loose);
}

void CSiftwellDoc::OnApplyRuleFile() {
    CString path;
    if (!m_pWindow || !m_pWindow->RunOpenDialog(CString(), Tr(kRuleFileFilter), path)) return;
    std::vector<QueryStep> steps;
    CString message;
    if (ReadRuleFile(path, steps, message) != RuleFileStatus::Read) {
        ReportProblem(message, MB_ICONERROR);
        return;
    }
    RunSteps(steps);
}

void CSiftwellDoc::OnSaveQueryAsRules() {
    CString path;
    int type = 0;
    if (!m_pWindow || !m_pWindow->RunSaveDialog(CString(), Tr(kRuleFileFilter), path, type)) return;
    CString message;
    if (!WriteRuleFile(path, CurrentChain(), message)) ReportProblem(message, MB_ICONERROR);
}

std::vector<QueryStep> CSiftwellDoc::CurrentChain() const {
    std::vector<QueryStep> chain;
    for (int i = m_nHistoryPos; i >= 0 && !IsAllCommentsEntry(i); --i)
        if (m_QuerySteps[i]) chain.insert(chain.begin(), *m_QuerySteps[i]);
    return chain;
}

void CSiftwellDoc::OnConditionChange() {
    int condition = 0;
    if (m_pWindow && m_pWindow->GetQueryCondition(condition)) m_nCondition = condition;
}

void CSiftwellDoc::ShowConditionText() {
    // The chain starts after the nearest entry at or before the position that holds all
    // comments; the entries of changes of records add no condition.
    int anchor = m_nHistoryPos;
    while (anchor >= 0 && !IsAllCommentsEntry(anchor)) --anchor;
    CString text = Tr(kConditionHeader);
    bool first = true;
    for (int i = anchor + 1; i <= m_nHistoryPos; ++i) {
        if (!m_QuerySteps[i]) continue;
        if (!first) text += CString(u"\r\n") + Tr(kConditionJoiner);
        text += m_ConditionTexts[i];
        first = false;
    }
    if (m_pWindow) m_pWindow->SetCaptionBarText(text);
}
