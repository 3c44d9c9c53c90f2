// SPDX-License-Identifier: MIT
// A reference-counted stream over one open file descriptor, for the XML reader and writer.
#pragma once

#include <atomic>

#include "platform/CString.h"
#include "platform/ComBase.h"

class FileStream final : public IStream {
public:
    // Opens an existing file for reading. On success *stream holds a new FileStream with
    // count 1; on failure it is null and the result is the system error in result-code form.
    static HRESULT OpenForRead(const CString& path, FileStream** stream);
    // Creates the file for writing, replacing any file of that name; results as OpenForRead.
    static HRESULT CreateForWrite(const CString& path, FileStream** stream);
    // Wraps a descriptor that the stream then owns and closes; the count starts at 1.
    explicit FileStream(int fd);

    // Gives IUnknown, IStream and ISequentialStream; E_NOINTERFACE for any other.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    std::uint32_t AddRef() override;
    // Closes the descriptor and frees the stream when the count reaches 0.
    std::uint32_t Release() override;
    // One read at the current position (0 bytes at the end); 0 or the system error.
    HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead) override;
    // Writes all count bytes, going on after a short write, unless the system reports an
    // error; 0 or the system error, which FirstWriteError keeps.
    HRESULT Write(const void* buffer, std::uint32_t count, std::uint32_t* bytesWritten) override;
    // Origin 0 from the start, 1 from the current position, 2 from the end; any other gives
    // STG_E_INVALIDFUNCTION without moving.
    HRESULT Seek(std::int64_t distance, std::uint32_t origin, std::uint64_t* newPosition) override;
    // SetSize, CopyTo, Commit, Revert, LockRegion, UnlockRegion and Clone give E_NOTIMPL.
    HRESULT SetSize(std::uint64_t newSize) override;
    HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* bytesRead,
                   std::uint64_t* bytesWritten) override;
    HRESULT Commit(std::uint32_t flags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, std::uint32_t lockType) override;
    HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count,
                         std::uint32_t lockType) override;
    // Fills only cbSize with the file's size; flags are ignored.
    HRESULT Stat(STATSTG* statistics, std::uint32_t flags) override;
    HRESULT Clone(IStream** clone) override;

    // Flushes written data to the disk (fsync); 0 or the system error in result-code form.
    HRESULT Sync();
    // The result of the first Write that failed, or 0 when every Write succeeded.
    HRESULT FirstWriteError() const { return m_writeError; }
    // The descriptor the stream owns.
    int Descriptor() const { return m_fd; }

private:
    ~FileStream() override;

    int m_fd;
    HRESULT m_writeError = S_OK;
    std::atomic<std::uint32_t> m_refCount{1};
};
