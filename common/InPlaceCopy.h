// SPDX-License-Identifier: MIT
// Writing a complete new content into an existing file in place, for a file that a rename
// cannot replace because other hard links name it. The old content is kept whole beside the
// file until the new one is in, so that at every moment one of them exists whole under a name;
// writers that use these steps wait for each other instead of mixing their contents.
#pragma once

#include <string>

// Opens the file at path for reading and writing and waits until no other writer holds its
// lock (an advisory lock of the open file, released when it is closed); a file system without
// such locks is written unlocked. The descriptor, or -1 with errno set. The wait ends early
// only when a signal handler stops the process.
int OpenLocked(const std::string& path);

// Copies the bytes of source into target (open from OpenLocked at targetPath) in place: first
// the old content into a new file beside it ("a.xml.old-XXXXXX"), then source over target,
// then that file is removed. 0, or the system error: when keeping the old content fails,
// target is untouched; when the copy fails, target is given its old content back and the file
// removed, or, where that fails too, the file stays and oldCopy receives its name. Stop
// signals should be blocked while it runs.
int CopyInPlace(int source, int target, const std::string& targetPath, std::string& oldCopy);
