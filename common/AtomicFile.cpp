#include "common/AtomicFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

namespace {

HRESULT LastError() { return HResultFromSystemError(errno); }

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

// ".<name>.XXXXXX" beside the target; the name is shortened (at a UTF-8 boundary) so that the
// temporary name fits NAME_MAX.
std::string TempPathBeside(const std::string& folderPrefix, std::string name) {
    constexpr size_t kMaxName = NAME_MAX - 8;
    if (name.size() > kMaxName) {
        size_t cut = kMaxName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return folderPrefix + "." + name + "." + RandomSuffix();
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Makes a rename in folder durable; best effort, errors are ignored.
void SyncFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    std::string path = m_target.ToUtf8();
    if (path.empty() || path.find('\0') != std::string::npos) return HResultFromSystemError(ENOENT);

    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return LastError();
    if (exists && S_ISDIR(st.st_mode)) return HResultFromSystemError(EISDIR);

    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a FIFO cannot be replaced: write to it as it is, without truncating.
        const int fd = OpenRetrying(path.c_str(), O_WRONLY);
        if (fd < 0) return LastError();
        m_inPlace = true;
        m_stream = new FileStream(fd);
    } else {
        // The rename would replace a file that may not be written; refuse it as opening the
        // file for writing would.
        if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            return LastError();
        }
        struct stat link;
        if (exists && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // Replace the file the link names and keep the link.
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved) return LastError();
            path = resolved;
            ::free(resolved);
        }
        if (path.back() == '/') return HResultFromSystemError(EISDIR);
        const size_t slash = path.rfind('/');
        const std::string folderPrefix =
            slash == std::string::npos ? "" : path.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

        // Created with 0666 so that the umask and a default ACL of the folder apply as they
        // would to a new file; a missing folder fails here and creates nothing.
        std::string tempPath;
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            tempPath = TempPathBeside(folderPrefix, name);
            fd = OpenRetrying(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno != EEXIST) return LastError();
        }
        if (fd < 0) return HResultFromSystemError(EEXIST);
        if (exists) {
            // Keep the replaced file's permissions, and its owner where the system allows.
            ::fchmod(fd, st.st_mode & 07777);
            struct stat created;
            if (::fstat(fd, &created) == 0 &&
                (created.st_uid != st.st_uid || created.st_gid != st.st_gid)) {
                if (::fchown(fd, st.st_uid, st.st_gid) == 0) ::fchmod(fd, st.st_mode & 07777);
            }
        }
        m_inPlace = false;
        m_targetPath = path;
        m_tempPath = tempPath;
        m_stream = new FileStream(fd);
    }
    m_stream->AddRef();
    *stream = m_stream;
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
    if (!m_inPlace) {
        if (::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) {
            hr = LastError();
            Abort();
            return hr;
        }
        m_tempPath.clear();
        const size_t slash = m_targetPath.rfind('/');
        SyncFolder(slash == std::string::npos ? std::string(".")
                                              : m_targetPath.substr(0, slash == 0 ? 1 : slash));
    }
    m_committed = true;
    m_stream->Release();
    m_stream = nullptr;
    return S_OK;
}

void AtomicFile::Abort() {
    m_flushed = false;
    if (m_stream) {
        m_stream->Release();
        m_stream = nullptr;
    }
    if (!m_tempPath.empty() && !m_committed) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
