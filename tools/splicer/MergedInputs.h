// SPDX-License-Identifier: MIT
// Several comment files loaded as Siftwell opens them and merged: the first file's comments,
// then those of each other file that the result does not hold yet.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "splicer/Splicer.h"
#include "tools/splicer/Console.h"

// The merged comments and, per comment, what its file gave beside the record.
struct MergedComments {
    // The comments in m_SourceSubs, in merged order.
    CSplicer records;
    // Per comment: the format of the file it came from (a Niconico comment's size is 1 to 3,
    // not pixels) and, from a compact file, the fields of its p after the fifth.
    std::vector<SplicerFormat> sources;
    std::vector<CString> compactRests;
    // The heads of the first compact file among the inputs, each placed before the merged
    // comment that follows it in that file; empty without one.
    std::vector<CompactHead> heads;
    // The format of the first file.
    SplicerFormat firstFormat = SplicerFormat::Unknown;
};

// Merges the files at paths into merged; records are equal as the library compares them, so
// a comment's extra fields take no part. False after the message about a file that cannot be
// used (see InputFile::Load).
bool LoadMerged(const std::vector<CString>& paths, bool allowPartial, Console& console,
                MergedComments& merged);

// Writes the merged comments at path in format (Site or Compact; see AppendAsCompact for
// what each comment becomes). Results as CSplicer::WriteToFile.
int WriteMerged(MergedComments& merged, SplicerFormat format, const CString& path,
                SplicerWriteResult& result);
