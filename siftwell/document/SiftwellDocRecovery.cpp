// SPDX-License-Identifier: MIT
// The recovery of a document whose program was ended with unsaved changes: everything the
// document holds that a file of its own format can keep, and a state file beside it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/FileProblem.h"
#include "document/SiftwellDoc.h"
#include "platform/SystemPath.h"

namespace {

constexpr char kStateHeader[] = "Siftwell recovery 1";
constexpr char kCommentsName[] = "/comments.xml";
constexpr char kStateName[] = "/state.txt";

// A path's bytes on one line: a backslash and a line feed are escaped.
std::string EscapeLine(const std::string& bytes) {
    std::string line;
    for (char c : bytes) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

std::string UnescapeLine(const std::string& line) {
    std::string bytes;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            bytes += line[i];
            continue;
        }
        bytes += line[++i] == 'n' ? '\n' : line[i];
    }
    return bytes;
}

bool ReadFormat(std::istream& in, SplicerFormat& format) {
    int value = -1;
    in >> value;
    if (value < static_cast<int>(SplicerFormat::Unknown) ||
        value > static_cast<int>(SplicerFormat::Compact))
        return false;
    format = static_cast<SplicerFormat>(value);
    return true;
}

}  // namespace

bool CSiftwellDoc::WriteRecovery(const CString& folder) {
    const std::string base = PathToSystem(folder);
    // Every record, in the format of the file opened, so that reading it back gives the same
    // texts: a Niconico file's records are already converted and go out as the site format.
    const SplicerFormat format =
        m_OpenFormat == SplicerFormat::Compact ? SplicerFormat::Compact : SplicerFormat::Site;
    SplicerWriteResult result;
    if (WriteRecords(PathFromSystem(base + kCommentsName), format,
                     std::vector<char>(m_AllSubs.size(), 1), result) != 0)
        return false;

    const std::string part = base + kStateName + std::string(".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << kStateHeader << '\n'
            << "records " << m_AllSubs.size() << '\n'
            << "formats " << static_cast<int>(m_OpenFormat) << ' ' << static_cast<int>(m_SaveFormat)
            << '\n'
            << "unticked";
        for (size_t i = 0; i < m_AllSubs.size(); ++i)
            if (m_AllSubs[i].ticked == 0) out << ' ' << i;
        out << '\n'
            << EscapeLine(PathToSystem(m_strOpenPath)) << '\n'
            << EscapeLine(PathToSystem(m_strSavePath)) << '\n';
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(part, base + kStateName, error);
    return !error;
}

bool CSiftwellDoc::ReadRecovery(const CString& folder, RecoveryInfo& info) {
    std::ifstream in(PathToSystem(folder) + kStateName, std::ios::binary);
    std::string line, word;
    if (!std::getline(in, line) || line != kStateHeader) return false;
    if (!std::getline(in, line)) return false;
    std::istringstream records(line);
    if (!(records >> word >> info.records) || word != "records") return false;
    if (!std::getline(in, line)) return false;
    std::istringstream formats(line);
    if (!(formats >> word) || word != "formats" || !ReadFormat(formats, info.openFormat) ||
        !ReadFormat(formats, info.saveFormat))
        return false;
    if (!std::getline(in, line)) return false;
    std::istringstream unticked(line);
    if (!(unticked >> word) || word != "unticked") return false;
    info.unticked.clear();
    for (size_t index = 0; unticked >> index;) {
        if (index >= info.records) return false;
        info.unticked.push_back(index);
    }
    if (!unticked.eof()) return false;
    std::string open, save;
    if (!std::getline(in, open) || !std::getline(in, save)) return false;
    info.openPath = PathFromSystem(UnescapeLine(open));
    info.savePath = PathFromSystem(UnescapeLine(save));
    return true;
}

bool CSiftwellDoc::RestoreRecovery(const CString& folder) {
    RecoveryInfo info;
    if (!ReadRecovery(folder, info)) return false;
    const CString previousPath = m_strOpenPath;
    m_strOpenPath = PathFromSystem(PathToSystem(folder) + kCommentsName);
    LoadOutcome outcome;
    const int count = LoadSubs(outcome);
    if (LoadFailed(outcome) || LoadCancelled(outcome) ||
        static_cast<size_t>(count) != info.records) {
        // A short or unreadable copy is no recovery; a load that took it leaves nothing of it.
        if (!LoadFailed(outcome) && !LoadCancelled(outcome)) Clear();
        m_strOpenPath = previousPath;
        return false;
    }
    for (size_t index : info.unticked) m_AllSubs[index].ticked = 0;
    m_strOpenPath = info.openPath;
    m_strSavePath = info.savePath;
    m_OpenFormat = info.openFormat;
    m_SaveFormat = info.saveFormat;
    SetModifiedFlag(true);
    if (m_pWindow) {
        const CString& named = m_strSavePath.IsEmpty() ? m_strOpenPath : m_strSavePath;
        if (!named.IsEmpty()) m_pWindow->SetMainWindowCaption(named);
    }
    ShowConditionText();
    RefreshViews();
    return true;
}
