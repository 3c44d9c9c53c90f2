// SPDX-License-Identifier: MIT
#include "tools/splicer/FileIdentity.h"

#include <sys/stat.h>

#include "platform/SystemPath.h"

namespace {

FileIdentity FromStat(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino, S_ISREG(info.st_mode)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const CString& name) {
    struct stat info;
    if (::stat(PathToSystem(name).c_str(), &info) != 0) return std::nullopt;
    return FromStat(info);
}

std::optional<FileIdentity> IdentityOf(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return FromStat(info);
}
