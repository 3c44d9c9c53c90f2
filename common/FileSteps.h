// SPDX-License-Identifier: MIT
// Small steps on files shared by the atomic replacement and the in-place copy.
#pragma once

#include <sys/types.h>

#include <string>

// The folder part of path with its final slash ("" for a bare name).
std::string FolderPrefix(const std::string& path);
// The folder that holds path, for opening it: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);
// A new name in path's folder: prefix, path's own name, mark and six random characters
// (".a.xml.Xy12Ab" for prefix "." and mark "."). The name is shortened at a UTF-8 boundary so
// that the whole fits NAME_MAX; the caller creates it with O_EXCL and tries again on a clash.
std::string NameBeside(const std::string& path, const char* prefix, const char* mark);
// open(2) with O_CLOEXEC, tried again when a signal interrupts it; the descriptor or -1.
int OpenRetrying(const char* path, int flags, mode_t mode = 0);
// Writes all of source's bytes from its start over target's from its start, cuts target to
// that length and flushes it to disk; 0 or the system error.
int CopyContent(int source, int target);
// Makes a change of names in folder durable; best effort, errors are ignored.
void SyncFolder(const std::string& folder);
