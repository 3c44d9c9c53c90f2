#include "document/SiftwellDoc.h"

#include "document/CompareOperatorForCZobexDoc.h"
#include "document/CompareOperatorForCZobexDoc_ByIndex.h"
#include "document/QueryPredicates.h"
#include "res/CommandIds.h"

CSiftwellDoc::CSiftwellDoc()
    : m_QueryFuncs{QueryContains, QueryNotContains, QueryModeIs,
                   QueryColorIs,  QueryEarlierThan, QueryLaterThan} {
    m_SortOperators.push_back(std::make_unique<CompareOperatorForCZobexDoc_ByIndex>(*this));
    const std::pair<CompareFunc, SortFunc> columns[] = {
        {ComparePlayTime, SortByKey<PlayTimeKey>}, {CompareMessage, SortByKey<MessageKey>},
        {CompareColor, SortByKey<ColorKey>},       {CompareFontSize, SortByKey<FontSizeKey>},
        {CompareMode, SortByKey<ModeKey>},         {CompareTimes, SortByKey<TimesKey>},
    };
    for (const auto& [compare, sort] : columns)
        m_SortOperators.push_back(
            std::make_unique<CompareOperatorForCZobexDoc>(*this, compare, sort));
    BindCommands();
}

CSiftwellDoc::~CSiftwellDoc() = default;

void CSiftwellDoc::BindCommands() {
    OnCommand(ID_FILE_NEW, [this](int) { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this](int) { OnFileOpen(); });
    OnCommand(ID_FILE_SAVE, [this](int) { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this](int) { OnFileSaveAs(); });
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

void CSiftwellDoc::AllIndices() {
    m_Results.resize(m_AllSubs.size());
    for (size_t i = 0; i < m_Results.size(); ++i) m_Results[i] = static_cast<int>(i);
}

void CSiftwellDoc::ReportProblem(const CString& text, unsigned icon) {
    if (m_pWindow) m_pWindow->MessageBox(text, CString(), MB_OK | icon);
}
