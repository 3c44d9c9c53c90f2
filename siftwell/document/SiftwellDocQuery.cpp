// Queries and the condition chain shown in the caption bar.
#include "document/ConditionTexts.h"
#include "document/SiftwellDoc.h"

bool CSiftwellDoc::ReadQueryInput(int& condition, CString& value) {
    if (!m_pWindow || !m_pWindow->GetQueryCondition(condition)) return false;
    m_nCondition = condition;
    return m_pWindow->GetQueryValue(value) && condition >= 0 && condition < kConditionCount;
}

void CSiftwellDoc::OnQuery() {
    int condition = 0;
    CString value;
    if (!ReadQueryInput(condition, value)) return;
    AllIndices();
    StoreHistoryEntry(CString(), false);
    ApplyQuery();
}

void CSiftwellDoc::ApplyQuery() {
    int condition = 0;
    CString value;
    if (!ReadQueryInput(condition, value)) return;
    const CString text = FormatConditionText(condition, value);
    const QueryFunc matches = m_QueryFuncs[condition];
    std::vector<int> kept;
    for (int index : m_Results)
        if (matches(m_AllSubs[index], value)) kept.push_back(index);
    m_Results = std::move(kept);
    StoreHistoryEntry(text, true);
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::OnConditionChange() {
    int condition = 0;
    if (m_pWindow && m_pWindow->GetQueryCondition(condition)) m_nCondition = condition;
}

void CSiftwellDoc::ShowConditionText() {
    // The chain starts after the nearest entry at or before the position that holds all
    // comments (an empty condition text).
    int anchor = m_nHistoryPos;
    while (anchor >= 0 && !m_ConditionTexts[anchor].IsEmpty()) --anchor;
    CString text = kConditionHeader;
    for (int i = anchor + 1; i <= m_nHistoryPos; ++i) {
        if (i > anchor + 1) text += kConditionJoiner;
        text += m_ConditionTexts[i];
    }
    if (m_pWindow) m_pWindow->SetCaptionBarText(text);
}
