// SPDX-License-Identifier: MIT
#include "messages/DataFolder.h"

#include <filesystem>
#include <system_error>

std::string FindSharedData(const std::string& relative) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::string();
    std::filesystem::path folder = executable.parent_path();
    for (int level = 0; level < 2 && folder.has_parent_path(); ++level) {
        folder = folder.parent_path();
        const std::filesystem::path candidate = folder / "share" / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return std::string();
}
