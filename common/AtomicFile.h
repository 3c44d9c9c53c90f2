// Replaces a file only when everything was written: a new file beside the target takes the
// writes, and Commit renames it over the target. A target that exists and is not a regular
// file (a device, a FIFO) is written in place instead, since it cannot be replaced.
#pragma once

#include "common/FileStream.h"
#include "platform/CString.h"

class AtomicFile {
public:
    // Prepares to write target; nothing on disk changes before Open.
    explicit AtomicFile(CString target);
    // Removes the new file unless Commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the stream to write to; *stream receives a reference of its own. On failure
    // (missing folder, no access to the folder or to an existing target, target is a folder)
    // nothing is created and the result is the system error in result-code form.
    HRESULT Open(FileStream** stream);
    // Checks that every Write succeeded and flushes the new file to disk; 0, or the result of
    // the first failed Write or the system error in result-code form, after which the new file
    // is gone. Lets a caller tell a failed write from a failed replacement; Commit does it too.
    HRESULT Flush();
    // Flushes as Flush unless that was done, then renames the new file over the target (for a
    // regular target); 0, or the failure of Flush or the system error of the rename in
    // result-code form, after which the new file is gone and a replaced target is untouched.
    HRESULT Commit();
    // Removes the new file; the target stays as it was.
    void Abort();

private:
    CString m_target;
    std::string m_targetPath;  // the file to replace, with a symbolic link resolved
    std::string m_tempPath;
    FileStream* m_stream = nullptr;
    bool m_inPlace = false;
    bool m_flushed = false;
    bool m_committed = false;
};
