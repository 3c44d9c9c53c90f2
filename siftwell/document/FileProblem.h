// Turns what went wrong with a comment file into the one message the user sees: what failed,
// on which file, and why.
#pragma once

#include "platform/CString.h"
#include "splicer/Splicer.h"

// What a load learned: the number of records kept and why the last reading ended.
struct LoadOutcome {
    int count = 0;
    SplicerReadResult read;
    // True when the site-format reader gave no record and the Niconico reader was used.
    bool niconico = false;
};

// A message for the user and the icon it goes with.
struct FileProblem {
    CString text;
    unsigned icon = 0;
    bool IsEmpty() const { return text.IsEmpty(); }
};

// The message for a load of path that gave no comment (an error) or stopped part-way (a
// warning that saving would drop the rest); empty when the whole file was read.
FileProblem DescribeLoadProblem(const CString& path, const LoadOutcome& outcome);
// The message for a save to path that failed at the step and for the reason write gives.
FileProblem DescribeSaveFailure(const CString& path, const SplicerWriteResult& write);
