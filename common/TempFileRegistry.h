// SPDX-License-Identifier: MIT
// Temporary files and folders that must not outlive a process stopped by SIGINT, SIGTERM,
// SIGHUP or SIGQUIT. A fixed table of byte strings that the signal handler can read without
// allocating: the handler removes the files, then the folders, and then gives the signal to the
// handler that was there before (another copy of this registry), or stops the process with the
// signal's default action. A signal that was ignored stays ignored.
//
// On first use SIGXFSZ is also ignored where it had its default action, so that a write past
// the file size limit fails with EFBIG like any other failed write instead of killing the
// process beside a half-written temporary file.
#pragma once

#include <string>

class TempFileRegistry {
public:
    // Installs the handlers (and ignores SIGXFSZ) unless that was done; for a writer whose
    // files have no name yet, so that a write past the size limit fails in the same way.
    static void Prepare();
    // Lists path (a file, or an empty folder when folder) for removal on those signals,
    // installing the handlers on first use; the slot for Unregister, or -1 when the table is
    // full or the path too long, in which case the path is just not removed on a signal.
    static int Register(const std::string& path, bool folder);
    // Takes the slot's path off the list; -1 is allowed and does nothing.
    static void Unregister(int slot);
};
