// SPDX-License-Identifier: MIT
#include "tunecraft/ExecutableFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/SystemPath.h"

CString GetExecutableFolder() {
    std::error_code error;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const size_t slash = path.rfind('/');
    if (error || slash == std::string::npos) return CString();
    return PathFromSystem(std::string_view(path).substr(0, slash + 1));
}
