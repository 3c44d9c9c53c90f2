// SPDX-License-Identifier: MIT
// Replaces a file only when everything was written: a new file in the target's folder takes
// the writes, and Commit gives it the target's name. The new file has no name until then
// where the file system allows it (O_TMPFILE), so that a process killed in the middle leaves
// nothing behind; elsewhere it is a hidden file beside the target, removed when the process
// is stopped by SIGINT, SIGTERM, SIGHUP or SIGQUIT (see TempFileRegistry). A target that
// exists and is not a regular file (a device, a FIFO), or a name of one of the process's
// descriptors (/dev/stdout, /dev/fd/N), is written in place instead, since it cannot be
// replaced.
//
// A symbolic link is written through, never replaced: the file it ends at is replaced, or
// created when the link dangles. A target with other hard links keeps them: the complete new
// file is copied into it in place (see InPlaceCopy: the old content waits beside it, and a
// second writer waits for the first), and stays beside it, named by CompleteCopy, when that
// fails.
#pragma once

#include "common/FileStream.h"
#include "platform/CString.h"

struct stat;

class AtomicFile {
public:
    // Prepares to write target; nothing on disk changes before Open.
    explicit AtomicFile(CString target);
    // Removes the new file unless Commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the stream to write to; *stream receives a reference of its own. On failure
    // (missing folder, also for a target named with a final slash, no access to the folder or
    // to an existing target, target is a folder, a loop of links) nothing is created and the
    // result is the system error in result-code form.
    HRESULT Open(FileStream** stream);
    // Checks that every Write succeeded and flushes the new file to disk; 0, or the result of
    // the first failed Write or the system error in result-code form, after which the new file
    // is gone. Lets a caller tell a failed write from a failed replacement; Commit does it too.
    HRESULT Flush();
    // Flushes as Flush unless that was done, then puts the new file in the target's place; 0,
    // or the failure of Flush or the system error of that step in result-code form. After a
    // failed rename the new file is gone and the target untouched; after a failed copy into a
    // hard-linked target the new file stays, named by CompleteCopy, and the target holds its
    // old content again or that content stays beside it, named by OldCopy.
    HRESULT Commit();
    // Removes the new file; the target stays as it was.
    void Abort();
    // The file that holds the complete result after Commit failed to copy it into a target
    // with other hard links; empty otherwise.
    const CString& CompleteCopy() const { return m_completeCopy; }
    // The file that holds the target's old content after Commit failed to copy the new one
    // into a target with other hard links and also to give it its old content back; empty
    // otherwise.
    const CString& OldCopy() const { return m_oldCopy; }

private:
    HRESULT OpenBeside(const std::string& path, const struct stat* existing);
    HRESULT CopyIntoTarget();
    int NameNewFile();
    void ForgetTemp();

    CString m_target;
    std::string m_targetPath;  // the file to replace, with symbolic links followed
    std::string m_tempPath;    // the new file's name; empty while it has none
    int m_tempSlot = -1;       // in TempFileRegistry
    CString m_completeCopy;
    CString m_oldCopy;
    FileStream* m_stream = nullptr;
    bool m_inPlace = false;
    bool m_hardLinked = false;
    bool m_flushed = false;
    bool m_committed = false;
};
