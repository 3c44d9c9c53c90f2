// SPDX-License-Identifier: MIT
// The one document of Siftwell: every comment of the file opened last, the result list the
// view shows, the history of result lists, and the paths of the opened and the saved file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "document/ConditionTable.h"
#include "document/DocWindow.h"
#include "document/DocumentBase.h"
#include "document/QueryStep.h"
#include "document/RecordEdit.h"
#include "document/SubItem.h"
#include "platform/CString.h"

class CAssConverter;
class CompareOperatorForCZobexDoc;
struct LayoutCounts;
struct LoadOutcome;
struct SubtitleSettings;

class CSiftwellDoc : public CDocumentBase {
public:
    // Empty paths, sequences and history (position -1), condition 0, the predicates of the
    // conditions and the seven column orders; binds the document's commands. No window until
    // SetWindow.
    CSiftwellDoc();
    ~CSiftwellDoc() override;
    CSiftwellDoc(const CSiftwellDoc&) = delete;
    CSiftwellDoc& operator=(const CSiftwellDoc&) = delete;

    // The window the document asks and tells; null means none: every dialog then counts as
    // cancelled and nothing is shown.
    void SetWindow(DocWindow* window) { m_pWindow = window; }
    DocWindow* GetWindow() const { return m_pWindow; }

    // --- Files (SiftwellDocFile.cpp) ---

    // Command 57601: asks to save unsaved changes, runs the open dialog and loads the chosen
    // file. A cancelled dialog changes nothing.
    void OnFileOpen();
    // Loads a file named without the dialog (command line, dropped file, recent-file list):
    // asks to save unsaved changes first, then Open's steps. True when comments were loaded;
    // false when the file gave none (the user was told why) or the wanted save failed.
    bool OpenDocumentFile(const CString& path);
    // True when the last open was given up before its end, the document left as it was: the
    // user stopped the read or declined the save question, or the wanted save failed.
    bool LastLoadCancelled() const { return m_bLoadCancelled; }
    // Command 57600: asks to save unsaved changes, then empties the document to its state at
    // construction and refreshes the views and the caption bar. Stops if a wanted save failed.
    void OnFileNew();
    // Asks "需要保存之前的修改吗？" while the modified flag is set: "保存" saves, "不保存" goes
    // on without saving, "取消" (also Escape and closing the box) stops. True when the caller
    // may go on: nothing to ask, "不保存", or a successful save; false on "取消" and when the
    // wanted save did not happen.
    bool SaveModified();
    // Command 57603: writes the ticked comments to m_strSavePath in m_SaveFormat, asking for a
    // path first when it is empty, as Save As does. True when written; a failure is shown to
    // the user and returns false. A path from the dialog gets the extension rule; when that
    // names another file that exists, the user is asked before it is replaced, and "No" shows
    // the dialog again.
    bool OnFileSave();
    // Command 57604: asks for a path and a type whatever m_strSavePath holds (as Save does),
    // then writes as Save. The path and type become m_strSavePath and m_SaveFormat only when
    // the write succeeded; a cancelled dialog or a failed write leaves both as they were.
    // The dialog proposes m_strSavePath, else m_strOpenPath, else DialogFolder(). Save and
    // Save As first tell, in the status bar, how many comments they write when the ticked
    // comments are not exactly the ones shown.
    bool OnFileSaveAs();
    // Command 32811 ("保存显示的弹幕为…"): asks for a path and a type as Save As does and
    // writes exactly the records of m_Results, in file order, ticked or not. Neither the save
    // path, the save format nor the modified flag changes. True when written; a failure is
    // shown to the user.
    bool OnFileSaveShownAs();
    // Reads the file named by m_strOpenPath with the reader its root element calls for (the
    // site format, else Niconico with its conversions, or the compact format with its extras
    // and head elements), rebuilds m_AllSubs, m_Results and the history, sets m_OpenFormat and
    // m_SaveFormat, clears the modified flag. Returns the number of records loaded; 0 for a
    // file that yields none. A load that fails (LoadFailed) or that the user stops through the
    // window's progress changes nothing and returns 0.
    int LoadSubs();
    // LoadSubs that also tells, in outcome, which reader gave the records and why the
    // reading ended (for a message about the file).
    int LoadSubs(LoadOutcome& outcome);
    // Writes every ticked record, in file order, at path in m_SaveFormat (replaced only when
    // everything was written): the site format, or the compact format with m_Heads and each
    // record's extra (see AppendAsCompact). 0, or -1 with any existing file untouched.
    int WriteCheckedSubs(const CString& path);
    // The same, also telling at which step and why a write failed.
    int WriteCheckedSubs(const CString& path, SplicerWriteResult& result);
    // The folder the file dialogs start in: that of the file Save writes, else of the file
    // opened, with its closing "/"; empty when neither is known (the window then chooses).
    CString DialogFolder() const;
    // path with ".xml" appended unless the text after its last "." is exactly xml or XML.
    static CString ApplyExtensionRule(const CString& path);

    // --- Recovery (SiftwellDocRecovery.cpp) ---

    // What a recovery folder holds besides its comments.
    struct RecoveryInfo {
        size_t records = 0;
        std::vector<size_t> unticked;
        SplicerFormat openFormat = SplicerFormat::Unknown;
        SplicerFormat saveFormat = SplicerFormat::Site;
        CString openPath;
        CString savePath;
    };
    // Writes the whole document into folder, which must exist: every record in the format of
    // the file opened (the compact format for a compact file, else the site format) and then a
    // state file with the ticks, the formats and both paths, each replaced only once complete.
    // True when both were written; false leaves no state file there.
    bool WriteRecovery(const CString& folder);
    // Reads the state file of a recovery folder; false when it is missing or not one that
    // WriteRecovery wrote.
    static bool ReadRecovery(const CString& folder, RecoveryInfo& info);
    // Takes the document WriteRecovery wrote into folder: records, ticks, formats and paths,
    // with a history of one entry of all comments and the modified flag set; shows the file
    // Save writes (else the one opened) in the caption and refreshes the views. False when the
    // folder holds no complete recovery; the document is then as it was, or empty when the
    // comments read did not match the state file.
    bool RestoreRecovery(const CString& folder);

    // --- Subtitles (SiftwellDocExport.cpp) ---

    // Writes every ticked record, as Save would choose them, as an ASS subtitle file at path
    // laid out with settings; counts tells what the layout made of them. True when written; a
    // failure is shown to the user (file, step and why) and returns false, any existing file
    // untouched.
    bool ExportSubtitles(const CString& path, const SubtitleSettings& settings,
                         LayoutCounts& counts);
    // Adds every ticked record, in file order, to converter with the kind of the loaded file.
    void AddTickedTo(CAssConverter& converter) const;
    // The proposed name of the subtitle file of openPath: its extension replaced by ".ass"
    // (appended when it has none); "untitled.ass" for an empty path.
    static CString SubtitlePathFor(const CString& openPath);

    // --- Queries (SiftwellDocQuery.cpp) ---

    // Command 32773: reads the condition and value from the toolbar and runs them as a new
    // query (RunQuery from all comments). Without the combo or the value box on the toolbar,
    // or with a condition the combo does not list, nothing changes.
    void OnQuery();
    // Command 32774 and the value box: as OnQuery, but narrows the shown list (Continue Query).
    void ApplyQuery();
    // Runs condition with value: from all comments (storing them as a history entry first)
    // or, with continueFromResults, from m_Results. Keeps the order of the list it starts
    // from, stores the result with its condition text in the history, shows the chain and
    // refreshes the views. A value that cannot be used (an invalid regular expression) is
    // shown to the user, nothing changes and the result is false.
    bool RunQuery(QueryCondition condition, const CString& value, bool continueFromResults);
    // Runs the steps in order as Continue Query entries, each a history entry with its
    // condition text; one refresh. Every step is made ready before the first runs: when one
    // cannot be, the user is told, nothing changes and the result is false.
    bool RunSteps(const std::vector<QueryStep>& steps);
    // Narrows m_Results to the play times from `from` to `to` seconds as two Continue Query
    // steps, "later than" from and then "earlier than" to, each a history entry with its
    // usual condition text (the values written with at most two decimals); one refresh.
    void NarrowToTimeRange(double from, double to);
    // Keeps, as one Continue Query entry, of the shown comments with the same text only those
    // no kept comment precedes by at most seconds of play time (see RepeatMerger.h); loose
    // compares texts ignoring case and full-width forms.
    void MergeRepeats(double seconds, bool loose);
    // Command 32803: asks for the window and the comparison, then MergeRepeats. A cancelled
    // dialog changes nothing.
    void OnMergeRepeats();
    // Command 32804: asks for a rule file and runs its rules as RunSteps does. A file that
    // cannot be read or holds a bad line is shown to the user (file, line, why) and nothing
    // changes; a cancelled dialog changes nothing.
    void OnApplyRuleFile();
    // Command 32805: asks for a path and writes the chain of the current history entry as a
    // rule file, replacing any file there only once it is complete. A chain with a value that
    // a rule file cannot hold, and a failed write, are shown to the user; nothing is written.
    void OnSaveQueryAsRules();
    // The steps of the chain the caption bar shows: those of the history entries after the
    // last entry of all comments, up to the current one. Empty when none.
    std::vector<QueryStep> CurrentChain() const;
    // Command 20000 with notification 1: stores the combo's selected index in m_nCondition.
    void OnConditionChange();
    // Shows the condition chain of the current history entry in the caption bar.
    void ShowConditionText();

    // --- Ordering (SiftwellDocSort.cpp) ---

    // Sorts m_Results stably ascending by the list column (a ListColumn after Index); any
    // other column orders unticked before ticked, each in file order. Refreshes the views, also
    // when empty.
    void SortResults(int column);

    // --- History and time shift (SiftwellDocHistory.cpp) ---

    // Command 32783: shows all comments in file order as a new history entry, dropping the
    // entries Redo could reach.
    void OnViewAllSubs();
    // Command 57643: steps back one history entry; nothing at the first entry or with none.
    void OnEditUndo();
    // Command 57644: steps forward one history entry; nothing at the last entry or with none.
    void OnEditRedo();
    // Command 32791: runs the time-shift dialog and, on OK with an offset other than 0, moves
    // every play time by it as ShiftSubs does. When that would take play times below 0 the
    // user is told how many and chooses: stop them at 0, keep them negative, or cancel (nothing
    // changes). An offset of 0 changes nothing.
    void OnShiftSubs();
    // Moves every record's play time by offset seconds (see PlayTimeShift; with stopAtZero a
    // time that would fall below 0 becomes 0) as one history entry that Undo takes back; sets
    // the modified flag when there are records. No dialog.
    void ShiftSubs(double offset, bool stopAtZero = false);
    // How many play times a shift by offset would take below 0.
    int CountNegativeAfterShift(double offset) const;

    // --- Check boxes ---

    // Sets the ticked field of record index (an index into m_AllSubs; others are ignored);
    // a change sets the modified flag.
    void SetTicked(int index, int value);
    // Command 32810 ("只保留显示的弹幕"): ticks the records of m_Results and unticks every
    // other, as one history entry that Undo takes back, and refreshes the views' ticks; with no
    // results every record is unticked. When no tick changes, nothing happens.
    void TickOnlyResults();
    // How many records are ticked; how many of the records of m_Results are ticked.
    int CountTicked() const;
    int CountShownTicked() const;

    // The hint of UpdateAllViews when only ticks changed (rows, order and texts stayed).
    static constexpr long kHintTicks = 1;

    // A number that changes whenever the records are replaced or their play times rewritten
    // (load, New, time shift), so that views may keep what they derive from the play times
    // until it changes.
    std::uint64_t GetRecordsVersion() const { return m_nRecordsVersion; }

    // Full path of the file opened last; LoadSubs reads it.
    CString m_strOpenPath;
    // The files opened with it and read as one with it (protobuf segments of one video);
    // empty for one file.
    std::vector<CString> m_MoreOpenPaths;
    // The path Save writes to; empty until the first Save or Save As after an Open or New.
    CString m_strSavePath;
    // The format of the file loaded last; Unknown before any load and after New.
    SplicerFormat m_OpenFormat = SplicerFormat::Unknown;
    // The format Save writes: Compact after loading a compact file, else Site, until a type
    // is chosen in the save dialog.
    SplicerFormat m_SaveFormat = SplicerFormat::Site;
    // The head elements of the compact file loaded last, in file order; empty for others.
    std::vector<CompactHead> m_Heads;
    // Every comment of the file, in file order; a record's index is its identity.
    std::vector<SubItem> m_AllSubs;
    // The result list: indices into m_AllSubs in display order.
    std::vector<int> m_Results;
    // Stored result lists, each a copy taken when it was stored.
    std::vector<std::vector<int>> m_ResultHistory;
    // The history entry m_Results was last stored to or taken from; -1 with no history.
    int m_nHistoryPos = -1;
    // One condition text per history entry; empty for an entry of all comments.
    std::vector<CString> m_ConditionTexts;
    // The step of each history entry; none for an entry of all comments or of a change.
    std::vector<std::optional<QueryStep>> m_QuerySteps;
    // The change of records each history entry made (a time shift, ticking only the shown
    // comments), undone when Undo leaves the entry; null for the entries of result lists.
    std::vector<std::unique_ptr<RecordEdit>> m_HistoryEdits;
    // The condition last read from the combo box, an index of ConditionRows().
    int m_nCondition = 0;
    // The predicates, indexed by condition.
    std::vector<QueryFunc> m_QueryFuncs;
    // The column orders, indexed by ListColumn (Index orders by check box, then index).
    std::vector<std::unique_ptr<CompareOperatorForCZobexDoc>> m_SortOperators;

private:
    void BindCommands();
    void ShowDiagnostic(const char16_t* text);
    bool ReadQueryInput(QueryCondition& condition, CString& value);
    bool RunSteps(const std::vector<QueryStep>& steps, bool continueFromResults);
    void StoreHistoryEntry(const std::optional<QueryStep>& step, bool dropRedoEntries);
    void StoreEdit(RecordEdit edit);
    void SwapEdit(RecordEdit& edit);
    bool IsAllCommentsEntry(int entry) const;
    void ClearHistory();
    void Clear();
    void RecordsChanged() { ++m_nRecordsVersion; }
    void AllIndices();
    bool LoadFile(const CString& path);
    bool AskSavePath(CString& path, SplicerFormat& format);
    void NoteWhatSaveWrites();
    bool SaveToChosenPath();
    bool SaveTo(const CString& path, SplicerFormat format);
    std::vector<char> TickedMask() const;
    int WriteRecords(const CString& path, SplicerFormat format, const std::vector<char>& keep,
                     SplicerWriteResult& result);
    void ReportProblem(const CString& text, unsigned icon);
    void RefreshViews() { UpdateAllViews(nullptr, 0, nullptr); }

    DocWindow* m_pWindow = nullptr;
    std::uint64_t m_nRecordsVersion = 0;
    bool m_bLoadCancelled = false;
};
