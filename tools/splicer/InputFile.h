// SPDX-License-Identifier: MIT
// A comment file loaded into a document of its own, as Siftwell's Open loads it.
#pragma once

#include "document/FileProblem.h"
#include "document/SiftwellDoc.h"
#include "tools/splicer/Console.h"
#include "tools/splicer/ToolWindow.h"

// How loading a file went.
enum class InputState {
    Usable,      // read to its end (perhaps without a comment), or broke off and that is allowed
    BrokeOff,    // broke off part-way and --allow-partial was not given; the records are there
    Unreadable,  // could not be opened or read; no records
};

// Judges a load of path as InputFile::Load does and prints its one-line message on console.
InputState JudgeInput(const CString& path, const LoadOutcome& outcome, bool allowPartial,
                      Console& console);

class InputFile {
public:
    // A document with no records, reporting progress and messages on console.
    explicit InputFile(Console& console);

    // Loads path: site format, else Niconico with the play time and colour conversions.
    // Prints the one-line message about a file that cannot be read (error), holds no comment
    // (warning) or broke off (error, or a warning when allowPartial).
    InputState Load(const CString& path, bool allowPartial);
    // The same for several files read as one (protobuf segments of one video); messages name
    // the first.
    InputState Load(const std::vector<CString>& paths, bool allowPartial);

    // The document holding the records, with the window that feeds its queries.
    CSiftwellDoc& Doc() { return m_doc; }
    ToolWindow& Window() { return m_window; }
    // What the last Load learned: the count, the reader used, why reading ended.
    const LoadOutcome& Outcome() const { return m_outcome; }

private:
    Console& m_console;
    ToolWindow m_window;
    CSiftwellDoc m_doc;
    LoadOutcome m_outcome;
};
