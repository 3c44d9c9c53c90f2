// SPDX-License-Identifier: MIT
#include "common/FileSteps.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace {

// Six characters for a new name; O_EXCL guards against a clash, so they need only be unlikely
// to repeat.
std::string RandomSuffix() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}() ^
                                           (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string suffix(6, '\0');
    for (char& c : suffix) c = kChars[generator() % (sizeof kChars - 1)];
    return suffix;
}

}  // namespace

std::string FolderPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameBeside(const std::string& path, const char* prefix, const char* mark) {
    std::string name = path.substr(path.rfind('/') + 1);
    const size_t extra = std::strlen(prefix) + std::strlen(mark) + 6;
    const size_t maxName = NAME_MAX > extra ? NAME_MAX - extra : 0;
    if (name.size() > maxName) {
        size_t cut = maxName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return FolderPrefix(path) + prefix + name + mark + RandomSuffix();
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

void SyncFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
