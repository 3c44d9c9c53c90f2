// SPDX-License-Identifier: MIT
#include "document/SiftwellDoc.h"

#include <algorithm>

#include "document/CompareOperatorForCZobexDoc.h"
#include "document/CompareOperatorForCZobexDoc_ByIndex.h"
#include "document/ListColumn.h"
#include "res/CommandIds.h"

CSiftwellDoc::CSiftwellDoc() {
    for (const ConditionRow& row : ConditionRows()) m_QueryFuncs.push_back(row.predicate);
    // One order per list column; the index column orders by check box, then file order.
    struct ColumnSort {
        ListColumn column;
        CompareFunc compare;
        SortFunc sort;
    };
    const ColumnSort columns[] = {
        {ListColumn::PlayTime, ComparePlayTime, SortByKey<PlayTimeKey>},
        {ListColumn::Message, CompareMessage, SortByKey<MessageKey>},
        {ListColumn::Color, CompareColor, SortByKey<ColorKey>},
        {ListColumn::FontSize, CompareFontSize, SortByKey<FontSizeKey>},
        {ListColumn::Mode, CompareMode, SortByKey<ModeKey>},
        {ListColumn::Times, CompareTimes, SortByKey<TimesKey>},
    };
    m_SortOperators.resize(kListColumnCount);
    m_SortOperators[static_cast<int>(ListColumn::Index)] =
        std::make_unique<CompareOperatorForCZobexDoc_ByIndex>(*this);
    for (const ColumnSort& c : columns)
        m_SortOperators[static_cast<int>(c.column)] =
            std::make_unique<CompareOperatorForCZobexDoc>(*this, c.compare, c.sort);
    BindCommands();
}

CSiftwellDoc::~CSiftwellDoc() = default;

void CSiftwellDoc::BindCommands() {
    OnCommand(ID_FILE_NEW, [this](int) { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this](int) { OnFileOpen(); });
    OnCommand(ID_FILE_SAVE, [this](int) { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this](int) { OnFileSaveAs(); });
    OnCommand(ID_FILE_SAVE_SHOWN_AS, [this](int) { OnFileSaveShownAs(); });
    OnCommand(ID_TICK_ONLY_SHOWN, [this](int) { TickOnlyResults(); });
    OnCommand(ID_QUERY_NEW, [this](int) { OnQuery(); });
    OnCommand(ID_QUERY_CONTINUE, [this](int) { ApplyQuery(); });
    OnCommand(ID_QUERY_VALUE_EDIT, [this](int code) {
        if (code == NOTIFY_COMMAND) ApplyQuery();
    });
    OnCommand(ID_QUERY_CONDITION_COMBO, [this](int code) {
        if (code == NOTIFY_SELCHANGE)
            OnConditionChange();
        else if (code == NOTIFY_COMMAND)
            ShowDiagnostic(u"on combo query condition");
    });
    OnCommand(ID_QUERY_CONDITION_PLACEHOLDER,
              [this](int) { ShowDiagnostic(u"on  query condition"); });
    OnCommand(ID_QUERY_VALUE_PLACEHOLDER, [this](int) { ShowDiagnostic(u"on query value"); });
    OnCommand(ID_VIEW_ALL_SUBS, [this](int) { OnViewAllSubs(); });
    OnCommand(ID_EDIT_UNDO, [this](int) { OnEditUndo(); });
    OnCommand(ID_EDIT_REDO, [this](int) { OnEditRedo(); });
    OnCommand(ID_SHIFT_SUBS, [this](int) { OnShiftSubs(); });
    OnCommand(ID_MERGE_REPEATS, [this](int) { OnMergeRepeats(); });
    OnCommand(ID_APPLY_RULE_FILE, [this](int) { OnApplyRuleFile(); });
    OnCommand(ID_SAVE_QUERY_AS_RULES, [this](int) { OnSaveQueryAsRules(); });
}

void CSiftwellDoc::ShowDiagnostic(const char16_t* text) {
    if (m_pWindow) m_pWindow->MessageBox(text, CString(), MB_OK);
}

void CSiftwellDoc::SetTicked(int index, int value) {
    if (index < 0 || index >= static_cast<int>(m_AllSubs.size())) return;
    SubItem& sub = m_AllSubs[index];
    if (sub.ticked == value) return;
    sub.ticked = value;
    SetModifiedFlag(true);
}

void CSiftwellDoc::TickOnlyResults() {
    std::vector<char> shown(m_AllSubs.size(), 0);
    for (int index : m_Results) shown[index] = 1;
    std::vector<int> flipped;
    for (size_t i = 0; i < shown.size(); ++i) {
        int& ticked = m_AllSubs[i].ticked;
        if ((ticked != 0) == (shown[i] != 0)) continue;
        ticked = shown[i];
        flipped.push_back(static_cast<int>(i));
    }
    if (flipped.empty()) return;
    StoreEdit(RecordEdit::Ticks(std::move(flipped)));
    ShowConditionText();
    UpdateAllViews(nullptr, kHintTicks, nullptr);
}

int CSiftwellDoc::CountTicked() const {
    return static_cast<int>(std::count_if(m_AllSubs.begin(), m_AllSubs.end(),
                                          [](const SubItem& sub) { return sub.ticked != 0; }));
}

int CSiftwellDoc::CountShownTicked() const {
    return static_cast<int>(std::count_if(m_Results.begin(), m_Results.end(), [this](int index) {
        return m_AllSubs[index].ticked != 0;
    }));
}

void CSiftwellDoc::AllIndices() {
    m_Results.resize(m_AllSubs.size());
    for (size_t i = 0; i < m_Results.size(); ++i) m_Results[i] = static_cast<int>(i);
}

void CSiftwellDoc::ReportProblem(const CString& text, unsigned icon) {
    if (m_pWindow) m_pWindow->MessageBox(text, CString(), MB_OK | icon);
}
