// Queries and the condition chain shown in the caption bar.
#include "document/ConditionTexts.h"
#include "document/FixedText.h"
#include "document/SiftwellDoc.h"
#include "messages/Translate.h"

namespace {

// seconds with at most two decimals and no trailing zeros: 75, 12.5, -0.25.
CString SecondsText(double seconds) {
    std::u16string text = FixedText(seconds, 2).str();
    if (text.find(u'.') != std::u16string::npos) {
        while (text.back() == u'0') text.pop_back();
        if (text.back() == u'.') text.pop_back();
    }
    // A value that rounds to zero from below reads 0, not -0.
    return text == u"-0" ? CString(u"0") : CString(std::move(text));
}

}  // namespace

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
    if (ReadQueryInput(condition, value)) RunQuery(condition, value);
}

void CSiftwellDoc::RunQuery(int condition, const CString& value) {
    if (condition < 0 || condition >= kConditionCount) return;
    FilterResults(condition, value);
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::NarrowToTimeRange(double from, double to) {
    FilterResults(kConditionLaterThan, SecondsText(from));
    FilterResults(kConditionEarlierThan, SecondsText(to));
    ShowConditionText();
    RefreshViews();
}

void CSiftwellDoc::FilterResults(int condition, const CString& value) {
    const QueryFunc matches = m_QueryFuncs[condition];
    std::vector<int> kept;
    for (int index : m_Results)
        if (matches(m_AllSubs[index], value)) kept.push_back(index);
    m_Results = std::move(kept);
    StoreHistoryEntry(FormatConditionText(condition, value), true);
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
    CString text = Tr(kConditionHeader);
    for (int i = anchor + 1; i <= m_nHistoryPos; ++i) {
        if (i > anchor + 1) text += CString(u"\r\n") + Tr(kConditionJoiner);
        text += m_ConditionTexts[i];
    }
    if (m_pWindow) m_pWindow->SetCaptionBarText(text);
}
