// SPDX-License-Identifier: MIT
#include "tools/splicer/Console.h"

#include <unistd.h>

#include <cerrno>

#include "messages/SystemErrorText.h"
#include "messages/Translate.h"

Console::Console(FILE* results)
    : m_results(results), m_progress(isatty(STDERR_FILENO) ? stderr : nullptr) {}

void Console::Error(const CString& text) {
    m_progress.WriteAbove("splicer: " + text.ToUtf8() + "\n", stderr);
}

void Console::Warning(const CString& text) {
    m_progress.WriteAbove(std::string("splicer: ") + TrUtf8("警告：") + text.ToUtf8() + "\n",
                          stderr);
}

void Console::WriteNotes(const std::string& text) { m_progress.WriteAbove(text, stderr); }

void Console::WriteResults(const std::string& text) {
    if (!m_progress.WriteAbove(text, m_results) && m_resultsError == 0)
        m_resultsError = errno != 0 ? errno : EIO;
}

bool Console::FlushResults() {
    if (std::fflush(m_results) != 0 && m_resultsError == 0) m_resultsError = errno;
    if (m_resultsError == 0 && !std::ferror(m_results)) return true;
    Error(Tr(u"无法写到标准输出：") + SystemErrorText(m_resultsError != 0 ? m_resultsError : EIO));
    return false;
}
