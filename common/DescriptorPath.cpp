// SPDX-License-Identifier: MIT
#include "common/DescriptorPath.h"

#include <string_view>

namespace {

// path with each run of slashes made one.
std::string SingleSlashes(const std::string& path) {
    std::string out;
    for (const char c : path)
        if (c != '/' || out.empty() || out.back() != '/') out += c;
    return out;
}

// The number that text holds as a whole, or -1.
int DescriptorNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

int DescriptorNamedBy(const std::string& path) {
    const std::string name = SingleSlashes(path);
    static constexpr struct {
        std::string_view name;
        int fd;
    } kStandard[] = {{"/dev/stdin", 0}, {"/dev/stdout", 1}, {"/dev/stderr", 2}};
    for (const auto& standard : kStandard)
        if (name == standard.name) return standard.fd;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.compare(0, folder.size(), folder) == 0)
            return DescriptorNumber(std::string_view(name).substr(folder.size()));
    }
    return -1;
}
