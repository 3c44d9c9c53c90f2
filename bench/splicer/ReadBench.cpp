// SPDX-License-Identifier: MIT
// Reads the given comment files (site, Niconico or compact, as the shared generators make
// them) with expat alone and empty handlers, and with the library, and prints both with their
// ratio beside its target; then merges the first file's comments with a changed copy of them
// and prints the merge beside one read. Best of 3 runs each, with the load average.
#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "../ExpatBaseline.h"
#include "../LoadAverage.h"
#include "../ProcessTime.h"
#include "splicer/Splicer.h"

namespace {

constexpr int kRepeats = 3;
// Reads may take at most this many times expat's time on the same file.
constexpr double kReadTarget = 1.5;

// The best wall-clock and processor time of kRepeats runs of work; prepare runs before each
// untimed.
Took Best(
    const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
    Took best{1e300, 1e300};
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        const double cpu = CpuNow();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        best.wall = std::min(best.wall, wall.count());
        best.cpu = std::min(best.cpu, CpuNow() - cpu);
    }
    return best;
}

const char* FormatName(SplicerFormat format) {
    switch (format) {
        case SplicerFormat::Site:
            return "site";
        case SplicerFormat::Niconico:
            return "Niconico";
        case SplicerFormat::Compact:
            return "compact";
        default:
            return "unknown";
    }
}

void Row(const std::string& what, Took took, const Took* floor, double target) {
    std::printf("%-44s %8.3f %8.3f", what.c_str(), took.wall, took.cpu);
    if (floor)
        std::printf("   %5.2fx %5.2fx   target <= %.1fx", took.wall / floor->wall,
                    took.cpu / floor->cpu, target);
    std::printf("\n");
}

// Reads path with expat alone and with ReadCommentFile; returns the library's time.
Took MeasureRead(const std::string& path, SplicerCommentFile& file) {
    const std::string name = std::filesystem::path(path).filename().string();
    const Took floor = Best([&] { ExpatParse(path); });
    Row("expat alone, " + name, floor, nullptr, 0);
    SplicerReadResult result;
    const Took read = Best([&] { ReadCommentFile(CString::FromUtf8(path), file, result); },
                           [&] { file = SplicerCommentFile(); });
    Row(std::string("ReadCommentFile (") + FormatName(file.format) + ", " +
            std::to_string(file.subs.size()) + " comments)",
        read, &floor, kReadTarget);
    return read;
}

// Merges the records with a copy in which every other comment has another text, so half of
// the added ones are new.
void MeasureMerge(const std::vector<ZobexSubEx>& subs, Took read) {
    CSplicer base;
    base.m_SourceSubs = subs;
    base.m_AddSubs = subs;
    for (size_t i = 0; i < subs.size(); i += 2) base.m_AddSubs[i].message += u'!';
    CSplicer splicer;
    const Took took = Best([&] { splicer.Merge(); }, [&] { splicer = base; });
    char what[96];
    std::snprintf(what, sizeof what, "Merge %zu + %zu -> %zu", subs.size(), subs.size(),
                  splicer.m_SourceSubs.size());
    std::printf("%-44s %8.3f %8.3f   %5.2fx %5.2fx   target <= 1x the read\n", what, took.wall,
                took.cpu, took.wall / read.wall, took.cpu / read.cpu);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: read_bench FILE... (the first file's comments are merged)\n");
        return 2;
    }
    SetTraceEnabled(false);
    std::printf("load average at start: %s\n", LoadAverage().c_str());
    std::printf("best of %d runs\n%-44s %8s %8s   %s\n", kRepeats, "operation", "wall s", "cpu s",
                "ratio (wall, cpu)");
    std::vector<ZobexSubEx> first;
    Took firstRead;
    for (int i = 1; i < argc; ++i) {
        SplicerCommentFile file;
        const Took read = MeasureRead(argv[i], file);
        if (i == 1) {
            first = std::move(file.subs);
            firstRead = read;
        }
    }
    MeasureMerge(first, firstRead);
    std::printf("load average at end: %s\n", LoadAverage().c_str());
    return 0;
}
