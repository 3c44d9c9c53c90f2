// SPDX-License-Identifier: MIT
#include "common/FileStream.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/SystemPath.h"

namespace {

HRESULT LastError() { return HResultFromSystemError(errno); }

// The path as the system takes it; false when it holds a NUL, which no path can.
bool SystemPath(const CString& path, std::string& out) {
    out = PathToSystem(path);
    return out.find('\0') == std::string::npos;
}

HRESULT OpenFile(const CString& path, int flags, FileStream** stream) {
    if (!stream) return E_POINTER;
    *stream = nullptr;
    std::string name;
    if (!SystemPath(path, name)) return HResultFromSystemError(ENOENT);
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return HResultFromSystemError(error);
    }
    if (S_ISDIR(st.st_mode)) {  // a folder opens for reading on Linux, but is no file
        ::close(fd);
        return HResultFromSystemError(EISDIR);
    }
    *stream = new FileStream(fd);
    return S_OK;
}

}  // namespace

HRESULT FileStream::OpenForRead(const CString& path, FileStream** stream) {
    return OpenFile(path, O_RDONLY, stream);
}

HRESULT FileStream::CreateForWrite(const CString& path, FileStream** stream) {
    return OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, stream);
}

FileStream::FileStream(int fd) : m_fd(fd) {}

FileStream::~FileStream() {
    if (m_fd >= 0) ::close(m_fd);
}

HRESULT FileStream::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown) {
        *out = static_cast<IUnknown*>(this);
    } else if (iid == IID_IStream) {
        *out = static_cast<IStream*>(this);
    } else if (iid == IID_ISequentialStream) {
        *out = static_cast<ISequentialStream*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t FileStream::AddRef() {
    return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint32_t FileStream::Release() {
    const std::uint32_t count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
}

HRESULT FileStream::Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead) {
    if (bytesRead) *bytesRead = 0;
    if (!buffer && count > 0) return E_POINTER;
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return LastError();
    if (bytesRead) *bytesRead = static_cast<std::uint32_t>(n);
    return S_OK;
}

// Unlike Read, Write goes on after a short write until every byte is written or the system
// reports an error, as the Windows write this stands in for does: a caller that checks only
// the result must not lose the tail of its data (a full disk shows as an error, not as success).
HRESULT FileStream::Write(const void* buffer, std::uint32_t count, std::uint32_t* bytesWritten) {
    if (bytesWritten) *bytesWritten = 0;
    if (!buffer && count > 0) return E_POINTER;
    const auto* p = static_cast<const char*>(buffer);
    std::uint32_t done = 0;
    HRESULT result = S_OK;
    while (done < count) {
        const ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = LastError();
            break;
        }
        if (n == 0) {  // no progress and no error: report it rather than spin
            result = HResultFromSystemError(EIO);
            break;
        }
        done += static_cast<std::uint32_t>(n);
    }
    if (bytesWritten) *bytesWritten = done;
    if (FAILED(result) && SUCCEEDED(m_writeError)) m_writeError = result;
    return result;
}

HRESULT FileStream::Seek(std::int64_t distance, std::uint32_t origin, std::uint64_t* newPosition) {
    int whence;
    switch (origin) {
        case STREAM_SEEK_SET:
            whence = SEEK_SET;
            break;
        case STREAM_SEEK_CUR:
            whence = SEEK_CUR;
            break;
        case STREAM_SEEK_END:
            whence = SEEK_END;
            break;
        default:
            return STG_E_INVALIDFUNCTION;
    }
    const off_t position = ::lseek(m_fd, static_cast<off_t>(distance), whence);
    if (position < 0) return LastError();
    if (newPosition) *newPosition = static_cast<std::uint64_t>(position);
    return S_OK;
}

HRESULT FileStream::SetSize(std::uint64_t) { return E_NOTIMPL; }

HRESULT FileStream::CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) {
    return E_NOTIMPL;
}

HRESULT FileStream::Commit(std::uint32_t) { return E_NOTIMPL; }

HRESULT FileStream::Revert() { return E_NOTIMPL; }

HRESULT FileStream::LockRegion(std::uint64_t, std::uint64_t, std::uint32_t) { return E_NOTIMPL; }

HRESULT FileStream::UnlockRegion(std::uint64_t, std::uint64_t, std::uint32_t) { return E_NOTIMPL; }

HRESULT FileStream::Stat(STATSTG* statistics, std::uint32_t) {
    if (!statistics) return E_POINTER;
    struct stat st;
    if (::fstat(m_fd, &st) != 0) return LastError();
    statistics->cbSize = static_cast<std::uint64_t>(st.st_size);
    return S_OK;
}

HRESULT FileStream::Clone(IStream**) { return E_NOTIMPL; }

HRESULT FileStream::Sync() {
    int r;
    do {
        r = ::fsync(m_fd);
    } while (r != 0 && errno == EINTR);
    return r == 0 ? S_OK : LastError();
}
