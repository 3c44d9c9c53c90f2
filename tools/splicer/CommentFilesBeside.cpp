// SPDX-License-Identifier: MIT
#include "tools/splicer/CommentFilesBeside.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "splicer/SplicerFormats.h"

namespace {

// Names downloaders give other JSON files beside a video.
const char* const kNotComments[] = {".info.json", ".live_chat.json"};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool ContinuesWord(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::vector<std::string> CommentFileExtensions() {
    std::vector<std::string> extensions;
    for (const SplicerFormatRow& row : SplicerFormats()) {
        const std::string patterns = row.patterns;
        for (size_t at = 0; (at = patterns.find("*.", at)) != std::string::npos;) {
            const size_t end = std::min(patterns.find_first_of(" ;", at), patterns.size());
            const std::string extension = Lower(patterns.substr(at + 1, end - at - 1));
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                extensions.push_back(extension);
            at = end;
        }
    }
    return extensions;
}

namespace {

bool IsCommentFileOf(const std::string& name, const std::string& stem) {
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return false;
    if (ContinuesWord(name[stem.size()])) return false;
    const std::string lower = Lower(name);
    for (const char* other : kNotComments)
        if (EndsWith(lower, other)) return false;
    static const std::vector<std::string> extensions = CommentFileExtensions();
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& extension) { return EndsWith(lower, extension); });
}

}  // namespace

std::vector<std::string> CommentFilesBeside(const std::string& video) {
    const std::filesystem::path path(video);
    const std::string own = path.filename().string();
    const std::string stem = path.stem().string();
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name == own || !it->is_regular_file(typeError) || !IsCommentFileOf(name, stem))
            continue;
        files.push_back(path.has_parent_path() ? (folder / name).string() : name);
    }
    std::sort(files.begin(), files.end());
    return files;
}
