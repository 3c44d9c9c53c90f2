// SPDX-License-Identifier: MIT
// placed_share_bench [WIDTH HEIGHT]: for each real comment file, the share of its comments of
// each display mode that the conversion shows at 1920 x 1080 (or the size given): as the
// converter does now (sizes scaled with the frame, reverse and positioned comments converted),
// the same with top and bottom comments waiting up to half their time for a row, and as it
// did before (the configured pixel sizes kept, modes 6 and 7 left out), computed with the
// same layout. Prints a table with the load average.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/LoadAverage.h"
#include "platform/WideNumber.h"
#include "splicer/Splicer.h"
#include "subtitles/AssConverter.h"

namespace {

struct Tally {
    long long total = 0, now = 0, waiting = 0, before = 0;
};

// The records of a real file, read by the reader its name says; false when it cannot be read.
bool Read(const std::string& path, bool nico, std::vector<ZobexSubEx>& subs) {
    if (nico) {
        CNicoSplicer file;
        if (file.OpenSourceXml(CString::FromUtf8(path)) != 0) return false;
        subs = file.m_SourceSubs;
    } else {
        CCompactSplicer file;
        if (file.OpenSourceXml(CString::FromUtf8(path)) != 0) return false;
        subs = file.m_SourceSubs;
    }
    return !subs.empty();
}

int ModeOf(const ZobexSubEx& sub) { return WideToInt(sub.style.mode.GetString()); }

// Shown comments per mode, of a conversion of subs (those of modes left out not added).
std::map<int, long long> Shown(const std::vector<ZobexSubEx>& subs, const SubtitleSettings& s,
                               RecordKind kind, bool before) {
    CAssConverter converter(s);
    for (const ZobexSubEx& sub : subs) {
        const int mode = ModeOf(sub);
        if (before && (mode == 6 || mode == 7)) continue;
        converter.AddRecord(sub, kind);
    }
    converter.Layout();
    std::map<int, long long> shown;
    for (const SubtitleComment& c : converter.Comments()) {
        if (c.fate != CommentFate::Placed && c.fate != CommentFate::Shared) continue;
        const int mode = c.kind == CommentKind::Bottom    ? 4
                         : c.kind == CommentKind::Top     ? 5
                         : c.kind == CommentKind::Reverse ? 6
                                                          : 1;
        ++shown[mode];
    }
    shown[7] += static_cast<long long>(converter.Positioned().size());
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    SetTraceEnabled(false);
    const std::string real = REAL_DATA_DIR;
    if (!std::filesystem::is_directory(real)) {
        std::fprintf(stderr, "the real comment files are missing (%s)\n", real.c_str());
        return 1;
    }
    std::printf("load average before: %s\n", LoadAverage().c_str());
    std::printf(
        "share of comments shown at %dx%d, by mode (1-3 scrolling, 4 bottom, 5 top, "
        "6 reverse, 7 positioned)\n",
        width, height);
    std::printf("%-28s %4s %7s %8s %8s %8s\n", "file", "mode", "count", "before", "now", "waiting");
    std::map<int, Tally> all;
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".xml") continue;
        const bool nico = name.rfind("nico_", 0) == 0;
        std::vector<ZobexSubEx> subs;
        if (!Read(entry.path().string(), nico, subs)) continue;
        SubtitleSettings given;
        given.utf8 = true;
        SubtitleSettings now = given.ForFrame(width, height);
        SubtitleSettings old = given;
        old.keepPixels = true;
        old = old.ForFrame(width, height);
        SubtitleSettings wait = now;
        wait.staticWait = 0.5;
        const RecordKind kind = nico ? RecordKind::Niconico : RecordKind::Site;
        std::map<int, long long> total;
        for (const ZobexSubEx& sub : subs) {
            const int mode = ModeOf(sub);
            ++total[mode >= 1 && mode <= 3 ? 1 : mode];
        }
        std::map<int, long long> shownNow = Shown(subs, now, kind, false);
        std::map<int, long long> shownWaiting = Shown(subs, wait, kind, false);
        std::map<int, long long> shownBefore = Shown(subs, old, kind, true);
        for (const auto& [mode, count] : total) {
            std::printf("%-28s %4d %7lld %7.1f%% %7.1f%% %7.1f%%\n", name.c_str(), mode, count,
                        100.0 * shownBefore[mode] / count, 100.0 * shownNow[mode] / count,
                        100.0 * shownWaiting[mode] / count);
            all[mode].total += count;
            all[mode].now += shownNow[mode];
            all[mode].waiting += shownWaiting[mode];
            all[mode].before += shownBefore[mode];
        }
    }
    for (const auto& [mode, t] : all)
        std::printf("%-28s %4d %7lld %7.1f%% %7.1f%% %7.1f%%\n", "all files", mode, t.total,
                    100.0 * t.before / t.total, 100.0 * t.now / t.total,
                    100.0 * t.waiting / t.total);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return 0;
}
