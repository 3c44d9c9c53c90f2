// SPDX-License-Identifier: MIT
// Turns what went wrong with a comment file into the one message the user sees: what failed,
// on which file, and why.
#pragma once

#include "platform/CString.h"
#include "splicer/Splicer.h"

// What a load learned: the number of records the file gave and why the reading ended.
struct LoadOutcome {
    int count = 0;
    SplicerReadResult read;
    // The reader that gave the records; Unknown when the file is of no comment format.
    SplicerFormat format = SplicerFormat::Unknown;
};

// True when the load must leave the document as it was: the file could not be opened, is
// empty, is of no comment format, is not in its encoding, broke off before any comment, memory
// ran out while it was read, or the user stopped the load.
bool LoadFailed(const LoadOutcome& outcome);
// True when the user stopped the load: no failure to tell about.
bool LoadCancelled(const LoadOutcome& outcome);

// A message for the user and the icon it goes with.
struct FileProblem {
    CString text;
    unsigned icon = 0;
    bool IsEmpty() const { return text.IsEmpty(); }
};

// The message for a load of path that failed (an error), gave no comment (a warning) or
// stopped part-way (a warning that saving would drop the rest); empty when the whole file
// was read or the user stopped the load.
FileProblem DescribeLoadProblem(const CString& path, const LoadOutcome& outcome);
// The message for a save to path that failed at the step and for the reason write gives.
FileProblem DescribeSaveFailure(const CString& path, const SplicerWriteResult& write);
