// SPDX-License-Identifier: MIT
// The result history (View All Subs, Undo, Redo), the changes of records it holds (the time
// shift, ticking only the shown comments) and the time shift.
#include <algorithm>

#include "document/ConditionTexts.h"
#include "document/FixedText.h"
#include "document/RecordTakeover.h"
#include "document/SiftwellDoc.h"
#include "messages/Translate.h"

void CSiftwellDoc::StoreHistoryEntry(const std::optional<QueryStep>& step, bool dropRedoEntries) {
    // An entry Redo could reach that holds a change of records was taken back: stepping over
    // it again later could not tell whether to undo it, so it goes even where a query would
    // keep the entries ahead.
    const auto ahead = m_HistoryEdits.begin() + (m_nHistoryPos + 1);
    if (dropRedoEntries ||
        std::any_of(ahead, m_HistoryEdits.end(), [](const auto& e) { return e != nullptr; })) {
        m_ResultHistory.resize(m_nHistoryPos + 1);
        m_ConditionTexts.resize(m_nHistoryPos + 1);
        m_QuerySteps.resize(m_nHistoryPos + 1);
        m_HistoryEdits.resize(m_nHistoryPos + 1);
    }
    m_ResultHistory.push_back(m_Results);
    m_ConditionTexts.push_back(step ? ConditionTextOf(*step) : CString());
    m_QuerySteps.push_back(step);
    m_HistoryEdits.emplace_back();
    m_nHistoryPos = static_cast<int>(m_ResultHistory.size()) - 1;
}

// The change is already in the records; its entry keeps the result list as it is.
void CSiftwellDoc::StoreEdit(RecordEdit edit) {
    StoreHistoryEntry(std::nullopt, true);
    m_HistoryEdits.back() = std::make_unique<RecordEdit>(std::move(edit));
    SetModifiedFlag(true);
}

void CSiftwellDoc::SwapEdit(RecordEdit& edit) {
    edit.Swap(m_AllSubs);
    if (edit.ChangesPlayTimes()) RecordsChanged();
    SetModifiedFlag(true);
}

bool CSiftwellDoc::IsAllCommentsEntry(int entry) const {
    return !m_QuerySteps[entry] && !m_HistoryEdits[entry];
}

void CSiftwellDoc::ClearHistory() {
    m_ResultHistory.clear();
    m_ConditionTexts.clear();
    m_QuerySteps.clear();
    m_HistoryEdits.clear();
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
    if (RecordEdit* edit = m_HistoryEdits[m_nHistoryPos].get()) SwapEdit(*edit);
    m_Results = m_ResultHistory[--m_nHistoryPos];
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::OnEditRedo() {
    if (m_nHistoryPos + 1 >= static_cast<int>(m_ResultHistory.size())) return;
    m_Results = m_ResultHistory[++m_nHistoryPos];
    if (RecordEdit* edit = m_HistoryEdits[m_nHistoryPos].get()) SwapEdit(*edit);
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::OnShiftSubs() {
    double offset = 0;
    // A shift by 0 would only rewrite every play time's text and mark the document changed.
    if (!m_pWindow || !m_pWindow->RunTimeShiftDialog(offset) || offset == 0) return;
    bool stopAtZero = false;
    if (const int negative = CountNegativeAfterShift(offset); negative > 0) {
        const CString question = CString::FromUtf8(
            TrFormat("平移后有 %s 条弹幕的时间会早于 0 秒。\n要让这些弹幕停在 0 秒吗？",
                     {IntegerText(negative).ToUtf8()}));
        const int answer =
            m_pWindow->MessageBox(question, Tr(u"时间平移"), MB_STOPATZERO | MB_ICONWARNING);
        if (answer == IDCANCEL) return;
        stopAtZero = answer == IDYES;
    }
    ShiftSubs(offset, stopAtZero);
}

int CSiftwellDoc::CountNegativeAfterShift(double offset) const {
    const PlayTimeShift shift(offset);
    return static_cast<int>(
        std::count_if(m_AllSubs.begin(), m_AllSubs.end(),
                      [&](const SubItem& sub) { return shift.MakesNegative(sub.playTime); }));
}

void CSiftwellDoc::ShiftSubs(double offset, bool stopAtZero) {
    const PlayTimeShift shift(offset, stopAtZero);
    std::vector<CString> before(m_AllSubs.size());
    for (size_t i = 0; i < m_AllSubs.size(); ++i) {
        before[i] = shift.Apply(m_AllSubs[i].playTime);
        std::swap(before[i], m_AllSubs[i].playTime);
    }
    RecordsChanged();
    if (!m_AllSubs.empty()) StoreEdit(RecordEdit::PlayTimes(std::move(before)));
    RefreshViews();
}
