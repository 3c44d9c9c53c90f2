// Several comment files loaded as Siftwell opens them and merged: the first file's comments,
// then those of each other file that the result does not hold yet.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "splicer/Splicer.h"
#include "tools/splicer/Console.h"

// Merges the files at paths into merged.m_SourceSubs; fromNiconico (when given) receives, per
// merged record, whether it came from a Niconico file (its size is 1 to 3, not pixels).
// False after the message about a file that cannot be used (see InputFile::Load).
bool LoadMerged(const std::vector<CString>& paths, bool allowPartial, Console& console,
                CSplicer& merged, std::vector<char>* fromNiconico = nullptr);
