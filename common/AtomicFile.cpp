// SPDX-License-Identifier: MIT
#include "common/AtomicFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/DescriptorPath.h"
#include "common/FileSteps.h"
#include "common/InPlaceCopy.h"
#include "common/StopSignalsBlocked.h"
#include "common/TempFileRegistry.h"
#include "platform/SystemPath.h"

namespace {

HRESULT LastError() { return HResultFromSystemError(errno); }

// The links followed before a name counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;

// Follows symbolic links from path to a name that is no link, or does not exist (the target
// of a dangling link, to be created), or names one of the process's descriptors. 0, or the
// system error (ELOOP for a loop).
int FollowLinks(std::string& path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (DescriptorNamedBy(path) >= 0) return 0;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode)) return 0;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return errno;
        target.resize(static_cast<size_t>(length));
        path = !target.empty() && target[0] == '/' ? target : FolderPrefix(path) + target;
    }
    return ELOOP;
}

// A file without a name in folder, for reading and writing (O_TMPFILE); -1 with errno set.
// 0666 lets the umask and a default ACL of the folder apply as they would to a new file.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    return OpenRetrying(folder.c_str(), O_TMPFILE | O_RDWR, 0666);
#else
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// True when the error of OpenUnnamed says that the file system (or the kernel) has no files
// without a name, so that a named one must do.
bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOTDIR;
}

std::string SelfName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives the file without a name behind fd the name path; 0 or the system error. Through
// /proc/self/fd, which needs no privilege, else by the descriptor itself (AT_EMPTY_PATH).
int LinkUnnamed(int fd, const std::string& path) {
    const std::string self = SelfName(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return errno;
}

}  // namespace

AtomicFile::AtomicFile(CString target) : m_target(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (!m_committed) Abort();
    if (m_stream) m_stream->Release();
}

HRESULT AtomicFile::Open(FileStream** stream) {
    if (!stream) return E_POINTER;
    *stream = nullptr;
    if (m_stream || m_committed) return E_UNEXPECTED;
    std::string path = PathToSystem(m_target);
    if (path.empty() || path.find('\0') != std::string::npos) return HResultFromSystemError(ENOENT);

    if (const int error = FollowLinks(path); error != 0) return HResultFromSystemError(error);
    if (const int named = DescriptorNamedBy(path); named >= 0) {
        // Opening the name would reach the file behind the descriptor, not its position.
        const int fd = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return LastError();
        m_inPlace = true;
        m_stream = new FileStream(fd);
    } else {
        struct stat st;
        const bool exists = ::stat(path.c_str(), &st) == 0;
        if (!exists && errno != ENOENT) return LastError();
        if (exists && S_ISDIR(st.st_mode)) return HResultFromSystemError(EISDIR);
        // "name/" names a folder, and no folder of that name exists.
        if (path.back() == '/') return HResultFromSystemError(ENOENT);
        if (exists && !S_ISREG(st.st_mode)) {
            // A device or a FIFO cannot be replaced: write to it as it is, without truncating.
            const int fd = OpenRetrying(path.c_str(), O_WRONLY);
            if (fd < 0) return LastError();
            m_inPlace = true;
            m_stream = new FileStream(fd);
        } else {
            const HRESULT hr = OpenBeside(path, exists ? &st : nullptr);
            if (FAILED(hr)) return hr;
        }
    }
    m_stream->AddRef();
    *stream = m_stream;
    return S_OK;
}

HRESULT AtomicFile::OpenBeside(const std::string& path, const struct stat* existing) {
    // The rename would replace a file that may not be written; refuse it as opening the file
    // for writing would.
    if (existing && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return LastError();

    // A missing folder fails here and creates nothing.
    TempFileRegistry::Prepare();
    std::string tempPath;
    int fd = OpenUnnamed(FolderOf(path));
    if (fd < 0 && !NoUnnamedFiles(errno)) return LastError();
    // Without /proc only a privileged process could name the file at the end.
    if (fd >= 0 && ::access(SelfName(fd).c_str(), F_OK) != 0 && ::geteuid() != 0) {
        ::close(fd);
        fd = -1;
    }
    // A named file is listed before it exists, so that no moment is left in which a stop
    // signal would leave it behind.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = NameBeside(path, ".", ".");
        m_tempSlot = TempFileRegistry::Register(tempPath, false);
        fd = OpenRetrying(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) break;
        const int error = errno;
        TempFileRegistry::Unregister(m_tempSlot);
        m_tempSlot = -1;
        if (error != EEXIST) return HResultFromSystemError(error);
    }
    if (fd < 0) return HResultFromSystemError(EEXIST);
    if (existing) {
        // Keep the replaced file's permissions, and its owner where the system allows.
        ::fchmod(fd, existing->st_mode & 07777);
        struct stat created;
        if (::fstat(fd, &created) == 0 &&
            (created.st_uid != existing->st_uid || created.st_gid != existing->st_gid)) {
            if (::fchown(fd, existing->st_uid, existing->st_gid) == 0)
                ::fchmod(fd, existing->st_mode & 07777);
        }
    }
    m_inPlace = false;
    m_hardLinked = existing && existing->st_nlink > 1;
    m_targetPath = path;
    m_tempPath = tempPath;
    m_stream = new FileStream(fd);
    return S_OK;
}

HRESULT AtomicFile::Flush() {
    if (m_flushed || m_committed) return S_OK;
    if (!m_stream) return E_UNEXPECTED;
    HRESULT hr = m_stream->FirstWriteError();
    if (SUCCEEDED(hr)) {
        hr = m_stream->Sync();
        // Devices and FIFOs mostly cannot be synced (EINVAL); that is no failure of the write.
        if (m_inPlace &&
            (hr == HResultFromSystemError(EINVAL) || hr == HResultFromSystemError(EROFS) ||
             hr == HResultFromSystemError(EOPNOTSUPP))) {
            hr = S_OK;
        }
    }
    if (FAILED(hr)) {
        Abort();
        return hr;
    }
    m_flushed = true;
    return S_OK;
}

HRESULT AtomicFile::Commit() {
    if (m_committed) return S_OK;
    HRESULT hr = Flush();
    if (FAILED(hr)) return hr;
    if (m_hardLinked) {
        hr = CopyIntoTarget();
        if (FAILED(hr)) return hr;
    } else if (!m_inPlace) {
        // A stop signal waits until the new file has the target's name, so that it cannot
        // fall between the two steps and leave a named copy.
        const StopSignalsBlocked blocked;
        int error = m_tempPath.empty() ? NameNewFile() : 0;
        if (error == 0 && ::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) error = errno;
        if (error != 0) {
            Abort();
            return HResultFromSystemError(error);
        }
        ForgetTemp();
        SyncFolder(FolderOf(m_targetPath));
    }
    m_committed = true;
    m_stream->Release();
    m_stream = nullptr;
    return S_OK;
}

// A rename would give the target's name a new file and leave the other names on the old one:
// the complete new file is copied into the target instead. Stop signals may end the wait for
// another writer, and then wait until the copy ends, so that they do not cut it off.
HRESULT AtomicFile::CopyIntoTarget() {
    const int target = OpenLocked(m_targetPath);
    int error = target < 0 ? errno : 0;
    const StopSignalsBlocked blocked;
    std::string oldCopy;
    if (target >= 0) error = CopyInPlace(m_stream->Descriptor(), target, m_targetPath, oldCopy);
    if (target >= 0 && ::close(target) != 0 && error == 0) error = errno;
    if (error != 0) {
        // The complete result stays, for the user to put in place.
        if (!m_tempPath.empty() || NameNewFile() == 0) m_completeCopy = PathFromSystem(m_tempPath);
        if (!oldCopy.empty()) m_oldCopy = PathFromSystem(oldCopy);
        ForgetTemp();
        Abort();
        return HResultFromSystemError(error);
    }
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    ForgetTemp();
    return S_OK;
}

// Gives the new file, which has no name yet, a hidden name beside the target (m_tempPath); 0
// or the system error.
int AtomicFile::NameNewFile() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NameBeside(m_targetPath, ".", ".");
        const int error = LinkUnnamed(m_stream->Descriptor(), name);
        if (error == EEXIST) continue;
        if (error == 0) m_tempPath = name;
        return error;
    }
    return EEXIST;
}

void AtomicFile::ForgetTemp() {
    TempFileRegistry::Unregister(m_tempSlot);
    m_tempSlot = -1;
    m_tempPath.clear();
}

void AtomicFile::Abort() {
    m_flushed = false;
    if (m_stream) {
        m_stream->Release();
        m_stream = nullptr;
    }
    if (!m_tempPath.empty() && !m_committed) {
        ::unlink(m_tempPath.c_str());
        ForgetTemp();
    }
}
