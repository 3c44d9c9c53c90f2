// SPDX-License-Identifier: MIT
// Why writing a subtitle file failed, and its message for a user.
#pragma once

#include <string>

#include "platform/CString.h"

struct AssWriteResult {
    // The steps of a write: creating the new file beside the target, converting the text to
    // the ANSI code page, writing and flushing the new file, replacing the target with it.
    enum Step { NotFailed = 0, Creating, Encoding, Writing, Replacing };
    // NotFailed after a complete write; else the step that failed.
    Step step = NotFailed;
    // The system error in result-code form for Creating, Writing and Replacing; else 0.
    long status = 0;
    // For Encoding: the code page, and the first character it cannot hold (0 when the code
    // page itself is unknown).
    std::string codePage;
    char32_t character = 0;
    // For Replacing a target with other hard links, which is copied into in place: the file
    // beside it that holds the complete result, and the one that holds the old content when
    // the target could not be given it back; else empty.
    CString completeCopy;
    CString oldCopy;
};

// One line for a user: which file, which step and why.
CString DescribeAssWriteFailure(const CString& path, const AssWriteResult& result);
