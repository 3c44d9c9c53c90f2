// SPDX-License-Identifier: MIT
// Writes a plain-text configuration file whose font name line holds UNITS code units
// (1,000,000 and 4,000,000 unless given), as UTF-16 and as 8-bit UTF-8, and prints the best of
// three CTunecraft::ReadConfigure runs of each. The value read is checked against the one
// written; a mismatch ends the run with status 1. Wall-clock time is the figure.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tunecraft/Tunecraft.h"

namespace {

constexpr int kRepeats = 3;

// The file's text: every line before the font name, the font name of units code units, the
// lines after it.
std::u16string ConfigText(const std::u16string& font) {
    std::u16string text = u"1.41\n";
    for (int line = 2; line <= 18; ++line) text += line == 10 ? u"6\n" : u"1\n";
    return text + font + u"\r\n4\n";
}

std::string Utf16Bytes(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + text.size() * 2);
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

double BestSeconds(const std::string& path, const std::u16string& font, bool& same) {
    double best = 1e30;
    for (int run = 0; run < kRepeats; ++run) {
        CTunecraft config(nullptr);
        const auto start = std::chrono::steady_clock::now();
        const int status = config.ReadConfigure(CString::FromUtf8(path));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        same = same && status == 0 && config.m_FontName.str() == font;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("TUNECRAFT_ANSI_CODEPAGE");
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty()) sizes = {1000000, 4000000};

    std::string pattern = (std::filesystem::temp_directory_path() / "tunecraft_bench.XXXXXX");
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = pattern + "/zobex.conf";
    bool allSame = true;
    std::printf("%12s  %-8s  %10s  %10s\n", "units", "encoding", "seconds", "MB/s");
    for (const size_t units : sizes) {
        std::u16string font(units, u'a');
        for (size_t i = 0; i < units; ++i) font[i] = i % 97 == 0 ? u'体' : u'a' + i % 26;
        const std::u16string text = ConfigText(font);
        for (const bool utf16 : {true, false}) {
            const std::string bytes = utf16 ? Utf16Bytes(text) : CString(text).ToUtf8();
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            bool same = true;
            const double seconds = BestSeconds(path, font, same);
            allSame = allSame && same;
            std::printf("%12zu  %-8s  %10.4f  %10.1f%s\n", units, utf16 ? "UTF-16" : "8-bit",
                        seconds, bytes.size() / seconds / 1e6, same ? "" : "  MISMATCH");
        }
    }
    std::filesystem::remove_all(pattern);
    return allSame ? 0 : 1;
}
