// SPDX-License-Identifier: MIT
// Which file a name reaches, so that two names of one file can be told from names of two.
#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/CString.h"

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // True for a regular file; false for a device, a FIFO, a socket or a folder.
    bool regular = false;

    // The same file: same device and inode.
    bool SameFile(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
};

// The file that name reaches, symbolic links and the names of the process's descriptors
// (/dev/stdout) followed; nullopt when it reaches none.
std::optional<FileIdentity> IdentityOf(const CString& name);
// The file behind the open descriptor fd; nullopt when fd is not open.
std::optional<FileIdentity> IdentityOf(int fd);
