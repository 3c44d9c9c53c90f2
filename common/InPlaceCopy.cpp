// SPDX-License-Identifier: MIT
#include "common/InPlaceCopy.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileSteps.h"

namespace {

// A new file beside path holding a copy of fd's content, with fd's permissions (the umask
// applies); its name, or "" with error set.
std::string KeepContentBeside(int fd, const std::string& path, int& error) {
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return std::string();
    }
    std::string name;
    int copy = -1;
    for (int attempt = 0; attempt < 100 && copy < 0; ++attempt) {
        name = NameBeside(path, "", ".old-");
        copy = OpenRetrying(name.c_str(), O_RDWR | O_CREAT | O_EXCL, info.st_mode & 0666);
        if (copy < 0 && errno != EEXIST) break;
    }
    if (copy < 0) {
        error = errno;
        return std::string();
    }
    error = CopyContent(fd, copy);
    if (::close(copy) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(name.c_str());
        return std::string();
    }
    SyncFolder(FolderOf(path));
    return name;
}

}  // namespace

int OpenLocked(const std::string& path) {
    const int fd = OpenRetrying(path.c_str(), O_RDWR);
    if (fd < 0) return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;  // l_start and l_len 0: the whole file, however long
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLKW, &lock);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EINVAL && errno != ENOLCK && errno != EOPNOTSUPP) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int CopyInPlace(int source, int target, const std::string& targetPath, std::string& oldCopy) {
    oldCopy.clear();
    int error = 0;
    const std::string kept = KeepContentBeside(target, targetPath, error);
    if (kept.empty()) return error;
    error = CopyContent(source, target);
    if (error == 0) {
        ::unlink(kept.c_str());
        return 0;
    }
    const int back = OpenRetrying(kept.c_str(), O_RDONLY);
    const bool restored = back >= 0 && CopyContent(back, target) == 0;
    if (back >= 0) ::close(back);
    if (restored)
        ::unlink(kept.c_str());
    else
        oldCopy = kept;
    return error;
}
