// SPDX-License-Identifier: MIT
// Where the tool speaks: results (info lines, a file written to "-") on one stream, messages
// and the progress line on standard error.
#pragma once

#include <cstdio>
#include <string>

#include "platform/CString.h"
#include "tools/splicer/ProgressLine.h"

class Console {
public:
    // results takes what the commands produce; the progress line is drawn only when standard
    // error is a terminal.
    explicit Console(FILE* results);

    // The stream of results.
    FILE* Results() const { return m_results; }
    // Writes text to the results; a failure is kept for FlushResults.
    void WriteResults(const std::string& text);
    // Writes text (whole lines) to standard error above the progress line: for what a command
    // tells beside its results when the results stream is not the place for it.
    void WriteNotes(const std::string& text);
    // Flushes the results. False, after the message naming the reason, when this or an
    // earlier write of results failed.
    bool FlushResults();
    // The progress line (drawing nothing when standard error is no terminal).
    ProgressLine& Progress() { return m_progress; }
    // Prints "splicer: text" as one line on standard error.
    void Error(const CString& text);
    // Prints "splicer: 警告：text" as one line on standard error.
    void Warning(const CString& text);

private:
    FILE* m_results;
    int m_resultsError = 0;  // the system error of the first failed write of results
    ProgressLine m_progress;
};
