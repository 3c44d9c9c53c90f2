// SPDX-License-Identifier: MIT
// Opening, loading, saving and emptying the document.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "document/CompactRecord.h"
#include "document/FileProblem.h"
#include "document/FixedText.h"
#include "document/ProgressScope.h"
#include "document/RecordTakeover.h"
#include "document/SiftwellDoc.h"
#include "messages/Translate.h"
#include "platform/HugePages.h"
#include "platform/SystemPath.h"
#include "splicer/SplicerFormats.h"

namespace {

constexpr const char16_t* kOpenFilter = N_(u"Zobex XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");
constexpr const char16_t* kSaveFilter =
    N_(u"Zobex Xml Files (*.xml)|*.xml|Compact Xml Files (*.xml)|*.xml|All Files (*.*)|*.*||");
// The format each type of kSaveFilter writes, in its order; a type past them (All Files) keeps
// the document's format.
constexpr SplicerFormat kSaveTypes[] = {SplicerFormat::Site, SplicerFormat::Compact};
// Progress is reported once per this many records: often enough to move, cheap to ignore.
constexpr size_t kProgressStep = 1 << 16;

}  // namespace

CString CSiftwellDoc::DialogFolder() const {
    const CString& current = m_strSavePath.IsEmpty() ? m_strOpenPath : m_strSavePath;
    const int slash = current.ReverseFind(u'/');
    return slash < 0 ? CString() : current.Left(slash + 1);
}

bool CSiftwellDoc::SaveModified() {
    if (!IsModified()) return true;
    const int answer = m_pWindow ? m_pWindow->MessageBox(Tr(u"需要保存之前的修改吗？"),
                                                         Tr(u"文档已更改"), MB_SAVECHANGES)
                                 : IDCANCEL;
    if (answer == IDYES) return OnFileSave();
    return answer == IDNO;
}

void CSiftwellDoc::OnFileOpen() {
    if (!SaveModified()) return;
    CString path;
    if (!m_pWindow || !m_pWindow->RunOpenDialog(DialogFolder(), Tr(kOpenFilter), path)) return;
    LoadFile(path);
}

bool CSiftwellDoc::OpenDocumentFile(const CString& path) {
    // Declining the save question (or a failed save) gives up the open before the file is
    // read: nothing is wrong with the file.
    m_bLoadCancelled = !SaveModified();
    return !m_bLoadCancelled && LoadFile(path);
}

// A load that fails leaves the document, its paths and the caption as they were.
bool CSiftwellDoc::LoadFile(const CString& path) {
    const CString previousPath = m_strOpenPath;
    std::vector<CString> previousMore = std::move(m_MoreOpenPaths);
    m_strOpenPath = path;
    m_MoreOpenPaths.clear();
    LoadOutcome outcome;
    const int count = LoadSubs(outcome);
    if (LoadFailed(outcome)) {
        m_strOpenPath = previousPath;
        m_MoreOpenPaths = std::move(previousMore);
    } else {
        m_strSavePath.Empty();
        if (m_pWindow) m_pWindow->SetMainWindowCaption(path);
        if (count > 0) ShowConditionText();
        RefreshViews();
    }
    m_bLoadCancelled = LoadCancelled(outcome);
    // The user stopped the read: no error, only a note of it.
    if (m_bLoadCancelled && m_pWindow)
        m_pWindow->ShowStatusMessage(Tr(u"已取消打开文件“") + PathForDisplay(path) + Tr(u"”"));
    const FileProblem problem = DescribeLoadProblem(path, outcome);
    if (!problem.IsEmpty()) ReportProblem(problem.text, problem.icon);
    return count > 0;
}

void CSiftwellDoc::OnFileNew() {
    if (SaveModified()) Clear();
}

void CSiftwellDoc::Clear() {
    m_strOpenPath.Empty();
    m_strSavePath.Empty();
    m_OpenFormat = SplicerFormat::Unknown;
    m_SaveFormat = SplicerFormat::Site;
    m_Heads.clear();
    m_AllSubs.clear();
    m_Results.clear();
    ClearHistory();
    RecordsChanged();
    SetModifiedFlag(false);
    ShowConditionText();
    RefreshViews();
}

int CSiftwellDoc::LoadSubs() {
    LoadOutcome outcome;
    return LoadSubs(outcome);
}

namespace {

// Takes each record into the document's own list as the read gives it, so that no second list
// of the whole file is alive beside it.
class LoadSink final : public SplicerCommentSink {
public:
    bool Format(SplicerFormat format) override {
        m_format = format;
        m_subs.clear();
        return true;
    }
    void Expect(std::size_t comments) override { ReserveInHugePages(m_subs, comments); }
    bool Comment(ZobexSubEx& sub, CompactExtra& extra) override {
        TakeRecord(m_subs.emplace_back(), sub, SplicerKeepsExtras(m_format) ? &extra : nullptr,
                   m_format);
        return true;
    }
    bool Head(CompactHead& head) override {
        m_heads.push_back(std::move(head));
        return true;
    }

    SplicerFormat m_format = SplicerFormat::Unknown;
    std::vector<SubItem> m_subs;
    std::vector<CompactHead> m_heads;
};

}  // namespace

int CSiftwellDoc::LoadSubs(LoadOutcome& outcome) {
    // The user may stop the load until the document takes the records; until then it is
    // untouched. A read reports the bytes read of the file's size; a file that grows meanwhile
    // stays at its end.
    ProgressScope progress(m_pWindow, true);
    LoadSink file;
    SplicerReadOptions options;
    options.progressContext = &progress;
    options.progress = [](void* scope, std::uint64_t bytesRead, std::uint64_t fileSize) {
        return static_cast<ProgressScope*>(scope)->Show(
            u"正在读取弹幕文件", fileSize > 0 ? std::min(bytesRead, fileSize) : 0, fileSize);
    };
    std::vector<CString> paths{m_strOpenPath};
    paths.insert(paths.end(), m_MoreOpenPaths.begin(), m_MoreOpenPaths.end());
    StreamCommentFiles(paths, file, outcome.read, options);
    outcome.format = file.m_format;
    outcome.count = static_cast<int>(file.m_subs.size());
    if (LoadFailed(outcome)) return 0;

    // The records were taken as they were read, in file order.
    const size_t count = file.m_subs.size();
    std::vector<int> results;
    results.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i % kProgressStep == 0 && !progress.Show(u"正在载入弹幕", i, count)) break;
        results.push_back(static_cast<int>(i));
    }
    if (count > 0) progress.Show(u"正在载入弹幕", count, count);
    if (progress.Stopped()) {
        outcome.read.status = SPLICER_E_CANCELLED;
        return 0;
    }

    // From here on nothing stops: the document takes the records.
    m_AllSubs = std::move(file.m_subs);
    m_Results = std::move(results);
    ClearHistory();
    m_OpenFormat = file.m_format;
    m_SaveFormat = SplicerFormatRowOf(file.m_format).saveFormat;
    m_Heads = std::move(file.m_heads);
    StoreHistoryEntry(std::nullopt, false);
    RecordsChanged();
    SetModifiedFlag(false);
    return outcome.count;
}

CString CSiftwellDoc::ApplyExtensionRule(const CString& path) {
    const int dot = path.ReverseFind(u'.');
    const CString extension = dot < 0 ? path : path.Mid(dot + 1);
    if (extension == CString(u"xml") || extension == CString(u"XML")) return path;
    return path + CString(u".xml");
}

// Runs the save dialog with the document's format as the type shown first; format gets the
// type confirmed. The dialog confirms replacing only the name the user typed; when the extension
// rule makes it another name, that file is asked about here.
bool CSiftwellDoc::AskSavePath(CString& path, SplicerFormat& format) {
    const auto* type = std::find(std::begin(kSaveTypes), std::end(kSaveTypes), m_SaveFormat);
    int filterIndex = static_cast<int>(type - std::begin(kSaveTypes));
    // The dialog proposes the file Save writes, else the one opened, name and folder.
    CString initial = !m_strSavePath.IsEmpty()   ? m_strSavePath
                      : !m_strOpenPath.IsEmpty() ? m_strOpenPath
                                                 : DialogFolder();
    while (m_pWindow) {
        CString chosen;
        if (!m_pWindow->RunSaveDialog(initial, Tr(kSaveFilter), chosen, filterIndex)) return false;
        const CString named = ApplyExtensionRule(chosen);
        std::error_code error;
        if (named == chosen || !std::filesystem::exists(PathToSystem(named), error) ||
            m_pWindow->MessageBox(
                CString::FromUtf8(TrFormat("%s already exists.\nDo you want to replace it?",
                                           {PathForDisplay(named).ToUtf8()})),
                Tr(u"Confirm Save As"), MB_YESNO | MB_ICONWARNING) == IDYES) {
            format = filterIndex >= 0 && filterIndex < static_cast<int>(std::size(kSaveTypes))
                         ? kSaveTypes[filterIndex]
                         : m_SaveFormat;
            path = named;
            return true;
        }
        initial = chosen;
    }
    return false;
}

void CSiftwellDoc::NoteWhatSaveWrites() {
    const int ticked = CountTicked();
    const int shownTicked = CountShownTicked();
    const int shown = static_cast<int>(m_Results.size());
    if ((ticked == shownTicked && shownTicked == shown) || !m_pWindow) return;
    m_pWindow->ShowStatusMessage(CString::FromUtf8(
        TrFormat("保存写出勾选的 %s 条弹幕；列表显示 %s 条，其中 %s 条已勾选（只要显示的弹幕："
                 "文件 > 保存显示的弹幕为…）",
                 {IntegerText(ticked).ToUtf8(), IntegerText(shown).ToUtf8(),
                  IntegerText(shownTicked).ToUtf8()})));
}

bool CSiftwellDoc::OnFileSave() {
    NoteWhatSaveWrites();
    if (m_strSavePath.IsEmpty()) return SaveToChosenPath();
    const CString path = ApplyExtensionRule(m_strSavePath);
    if (!SaveTo(path, m_SaveFormat)) return false;
    m_strSavePath = path;
    return true;
}

bool CSiftwellDoc::OnFileSaveAs() {
    NoteWhatSaveWrites();
    return SaveToChosenPath();
}

// The path and the type chosen count only once a save to them has succeeded, so that the next
// Save never writes a file that the user did not see written.
bool CSiftwellDoc::SaveToChosenPath() {
    CString path;
    SplicerFormat format = m_SaveFormat;
    if (!AskSavePath(path, format) || !SaveTo(path, format)) return false;
    m_strSavePath = path;
    m_SaveFormat = format;
    return true;
}

bool CSiftwellDoc::SaveTo(const CString& path, SplicerFormat format) {
    SplicerWriteResult result;
    if (WriteRecords(path, format, TickedMask(), result) == 0) {
        SetModifiedFlag(false);
        // The caption names the file Save writes from now on.
        if (m_pWindow) m_pWindow->SetMainWindowCaption(path);
        return true;
    }
    const FileProblem problem = DescribeSaveFailure(path, result);
    ReportProblem(problem.text, problem.icon);
    return false;
}

bool CSiftwellDoc::OnFileSaveShownAs() {
    CString path;
    SplicerFormat format = m_SaveFormat;
    if (!AskSavePath(path, format)) return false;
    std::vector<char> shown(m_AllSubs.size(), 0);
    for (int index : m_Results) shown[static_cast<size_t>(index)] = 1;
    SplicerWriteResult result;
    if (WriteRecords(path, format, shown, result) != 0) {
        const FileProblem problem = DescribeSaveFailure(path, result);
        ReportProblem(problem.text, problem.icon);
        return false;
    }
    if (m_pWindow)
        m_pWindow->ShowStatusMessage(
            CString::FromUtf8(TrFormat("已把显示的 %s 条弹幕写到“%s”",
                                       {IntegerText(static_cast<long>(m_Results.size())).ToUtf8(),
                                        PathForDisplay(path).ToUtf8()})));
    return true;
}

std::vector<char> CSiftwellDoc::TickedMask() const {
    std::vector<char> ticked(m_AllSubs.size());
    for (size_t i = 0; i < ticked.size(); ++i) ticked[i] = m_AllSubs[i].ticked != 0;
    return ticked;
}

int CSiftwellDoc::WriteCheckedSubs(const CString& path) {
    SplicerWriteResult result;
    return WriteCheckedSubs(path, result);
}

int CSiftwellDoc::WriteCheckedSubs(const CString& path, SplicerWriteResult& result) {
    return WriteRecords(path, m_SaveFormat, TickedMask(), result);
}

int CSiftwellDoc::WriteRecords(const CString& path, SplicerFormat format,
                               const std::vector<char>& keep, SplicerWriteResult& result) {
    ProgressScope progress(m_pWindow, false);
    const bool compact = format == SplicerFormat::Compact;
    CSplicer site;
    CCompactSplicer packed;
    const size_t count = m_AllSubs.size();
    // Room for every record up front; the set's content still comes only through InsertSub.
    if (compact) {
        packed.m_Heads = m_Heads;
        packed.m_SourceSubs.reserve(count);
        packed.m_SourceExtras.reserve(count);
    } else {
        site.m_SourceSubs.reserve(count);
    }
    // The indices of the records written, for the heads' places; only when there are heads.
    std::vector<size_t> written;
    const bool placeHeads = compact && !m_Heads.empty();
    for (size_t i = 0; i < count; ++i) {
        if (i % kProgressStep == 0) progress.Show(u"正在保存弹幕", i, count + 1);
        const SubItem& sub = m_AllSubs[i];
        if (i >= keep.size() || keep[i] == 0) continue;
        if (placeHeads) written.push_back(i);
        if (compact)
            AppendAsCompact(packed, sub, m_OpenFormat, sub.compactRest);
        else
            site.InsertSub(sub);
    }
    if (placeHeads) PlaceHeads(packed.m_Heads, 0, written);
    progress.Show(u"正在保存弹幕", count, count + 1);
    const int status = compact ? packed.WriteToFile(path, result) : site.WriteToFile(path, result);
    progress.Show(u"正在保存弹幕", count + 1, count + 1);
    return status;
}
