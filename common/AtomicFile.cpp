#include "common/AtomicFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "common/DescriptorPath.h"
#include "common/TempFileRegistry.h"
#include "platform/SystemPath.h"

namespace {

HRESULT LastError() { return HResultFromSystemError(errno); }

// The links followed before a name counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;

// Six characters for a temporary name; O_EXCL guards against a clash, so they need only be
// unlikely to repeat.
std::string RandomSuffix() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}() ^
                                           (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string suffix(6, '\0');
    for (char& c : suffix) c = kChars[generator() % (sizeof kChars - 1)];
    return suffix;
}

// The folder part of path with its final slash ("" for a bare name).
std::string FolderPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// ".<name>.XXXXXX" beside the target; the name is shortened (at a UTF-8 boundary) so that the
// temporary name fits NAME_MAX.
std::string TempPathBeside(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    constexpr size_t kMaxName = NAME_MAX - 8;
    if (name.size() > kMaxName) {
        size_t cut = kMaxName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return FolderPrefix(path) + "." + name + "." + RandomSuffix();
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

// Makes a rename in folder durable; best effort, errors are ignored.
void SyncFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes all of source's bytes from its start over target's and cuts target to that length;
// 0 or the system error.
int CopyContent(int source, int target) {
    char buffer[1 << 16];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(source, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t n =
                ::pwrite(target, buffer + sent, static_cast<size_t>(got - sent), offset + sent);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            sent += n;
        }
        offset += got;
    }
    if (::ftruncate(target, offset) != 0) return errno;
    return ::fsync(target) == 0 ? 0 : errno;
}

// Blocks the stop signals for its lifetime, so that a step that must not be cut off ends.
class StopSignalsBlocked {
public:
    StopSignalsBlocked() {
        sigset_t stop;
        sigemptyset(&stop);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop, signal);
        pthread_sigmask(SIG_BLOCK, &stop, &m_old);
    }
    ~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t m_old;
};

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

    // Created with 0666 so that the umask and a default ACL of the folder apply as they would
    // to a new file; a missing folder fails here and creates nothing. Listed before it exists,
    // so that no moment is left in which a stop signal would leave it behind.
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = TempPathBeside(path);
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
        if (::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) {
            hr = LastError();
            Abort();
            return hr;
        }
        ForgetTemp();
        const size_t slash = m_targetPath.rfind('/');
        SyncFolder(slash == std::string::npos ? std::string(".")
                                              : m_targetPath.substr(0, slash == 0 ? 1 : slash));
    }
    m_committed = true;
    m_stream->Release();
    m_stream = nullptr;
    return S_OK;
}

// A rename would give the target's name a new file and leave the other names on the old one:
// the complete new file is copied into the target instead. Stop signals wait until that
// ends, so that they do not remove the complete copy while the target is half written.
HRESULT AtomicFile::CopyIntoTarget() {
    const StopSignalsBlocked blocked;
    const int target = OpenRetrying(m_targetPath.c_str(), O_WRONLY);
    int error = target < 0 ? errno : CopyContent(m_stream->Descriptor(), target);
    if (target >= 0 && ::close(target) != 0 && error == 0) error = errno;
    if (error != 0) {
        // The complete result stays where it was written, for the user to put in place.
        m_completeCopy = PathFromSystem(m_tempPath);
        ForgetTemp();
        Abort();
        return HResultFromSystemError(error);
    }
    ::unlink(m_tempPath.c_str());
    ForgetTemp();
    return S_OK;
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
