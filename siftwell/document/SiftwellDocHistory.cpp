// The result history (View All Subs, Undo, Redo) and the time shift.
#include "document/ConditionTexts.h"
#include "document/FixedText.h"
#include "document/RecordTakeover.h"
#include "document/SiftwellDoc.h"

void CSiftwellDoc::StoreHistoryEntry(const std::optional<QueryStep>& step, bool dropRedoEntries) {
    if (dropRedoEntries) {
        m_ResultHistory.resize(m_nHistoryPos + 1);
        m_ConditionTexts.resize(m_nHistoryPos + 1);
        m_QuerySteps.resize(m_nHistoryPos + 1);
    }
    m_ResultHistory.push_back(m_Results);
    m_ConditionTexts.push_back(step ? ConditionTextOf(*step) : CString());
    m_QuerySteps.push_back(step);
    m_nHistoryPos = static_cast<int>(m_ResultHistory.size()) - 1;
}

void CSiftwellDoc::ClearHistory() {
    m_ResultHistory.clear();
    m_ConditionTexts.clear();
    m_QuerySteps.clear();
    m_nHistoryPos = -1;
}

void CSiftwellDoc::OnViewAllSubs() {
    AllIndices();
    StoreHistoryEntry(std::nullopt, true);
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::OnEditUndo() {
    if (m_nHistoryPos <= 0) return;
    m_Results = m_ResultHistory[--m_nHistoryPos];
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::OnEditRedo() {
    if (m_nHistoryPos + 1 >= static_cast<int>(m_ResultHistory.size())) return;
    m_Results = m_ResultHistory[++m_nHistoryPos];
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::OnShiftSubs() {
    double offset = 0;
    // A shift by 0 would only rewrite every play time's text and mark the document changed.
    if (!m_pWindow || !m_pWindow->RunTimeShiftDialog(offset) || offset == 0) return;
    ShiftSubs(offset);
}

void CSiftwellDoc::ShiftSubs(double offset) {
    for (SubItem& sub : m_AllSubs) sub.playTime = ShiftedPlayTime(sub.playTime, offset);
    RecordsChanged();
    if (!m_AllSubs.empty()) SetModifiedFlag(true);
    RefreshViews();
}
