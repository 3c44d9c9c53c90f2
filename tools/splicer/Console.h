// Where the tool speaks: results (info lines, a file written to "-") on one stream, messages
// and the progress line on standard error.
#pragma once

#include <cstdio>

#include "platform/CString.h"
#include "tools/splicer/ProgressLine.h"

class Console {
public:
    // results takes what the commands produce; the progress line is drawn only when standard
    // error is a terminal.
    explicit Console(FILE* results);

    // The stream of results.
    FILE* Results() const { return m_results; }
    // The progress line (drawing nothing when standard error is no terminal).
    ProgressLine& Progress() { return m_progress; }
    // Prints "splicer: text" as one line on standard error.
    void Error(const CString& text);
    // Prints "splicer: 警告：text" as one line on standard error.
    void Warning(const CString& text);

private:
    FILE* m_results;
    ProgressLine m_progress;
};
