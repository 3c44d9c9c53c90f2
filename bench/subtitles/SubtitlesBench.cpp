// SPDX-License-Identifier: MIT
// subtitles_bench [COUNT] [nico]: makes a comment file of COUNT comments (1,000,000 unless
// given) with the shared generator (site format; with "nico", Niconico chats repeated from a
// real file), then prints the best of five runs, taken in turns, of: the comment library
// loading it, and the same load followed by the conversion to an ASS file (records taken,
// ordered, laid out with the installed fonts, written). The target is within 1.5 times the
// load. Wall-clock time is the figure; processor time is printed beside it, with the load
// average, because the build machine is shared.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/LoadAverage.h"
#include "splicer/Splicer.h"
#include "subtitles/AssConverter.h"

namespace {

constexpr int kRepeats = 5;

struct Timing {
    double wall = 1e300;
    double cpu = 1e300;
};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Measure(Timing& best, const std::function<void()>& work) {
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    best.wall = std::min(best.wall, wall.count());
    best.cpu = std::min(best.cpu, CpuSeconds() - cpu);
}

// Seconds since start, for the phases of one conversion.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const bool nico = argc > 2 && std::string(argv[2]) == "nico";
    SetTraceEnabled(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("subtitles_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string input = (folder / "comments.xml").string();
    const std::string output = (folder / "comments.ass").string();
    // The Niconico generator repeats the real file's 1,000 chats.
    const std::string command =
        nico ? std::string("python3 " GENERATOR_DIR "/gen_nico.py " REAL_DATA_DIR
                           "/nico_sm60_commands.xml ") +
                   input + " " + std::to_string(std::max(1L, count / 1000))
             : std::string("python3 " GENERATOR_DIR "/gen_site.py ") + input + " " +
                   std::to_string(count);
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "cannot make %s: %s\n", input.c_str(), command.c_str());
        return 1;
    }
    const CString path = CString::FromUtf8(input);
    const RecordKind kind = nico ? RecordKind::Niconico : RecordKind::Site;

    // Loads the file with the reader of its format; the records stay in the holder.
    CSplicer site;
    CNicoSplicer niconico;
    auto load = [&]() -> const std::vector<ZobexSubEx>& {
        if (nico) {
            niconico.OpenSourceXml(path);
            return niconico.m_SourceSubs;
        }
        site.OpenSourceXml(path);
        return site.m_SourceSubs;
    };

    Timing loadOnly, loadAndConvert;
    double taking = 0, layout = 0, writing = 0;
    LayoutCounts counts;
    size_t records = 0;
    for (int run = 0; run < kRepeats; ++run) {
        Measure(loadOnly, [&] { records = load().size(); });
        site = CSplicer();
        niconico = CNicoSplicer();
        Measure(loadAndConvert, [&] {
            const std::vector<ZobexSubEx>& subs = load();
            SubtitleSettings settings;
            settings.utf8 = true;
            CAssConverter converter(settings);
            auto start = std::chrono::steady_clock::now();
            converter.Reserve(subs.size());
            for (const ZobexSubEx& sub : subs) converter.AddRecord(sub, kind);
            taking = Since(start);
            start = std::chrono::steady_clock::now();
            converter.Layout();
            layout = Since(start);
            start = std::chrono::steady_clock::now();
            if (converter.WriteToFile(CString::FromUtf8(output)) != 0) {
                std::fprintf(stderr, "cannot write %s\n", output.c_str());
                std::exit(1);
            }
            writing = Since(start);
            counts = converter.Counts();
        });
        site = CSplicer();
        niconico = CNicoSplicer();
    }

    const double inputMb = std::filesystem::file_size(input) / 1e6;
    const double outputMb = std::filesystem::file_size(output) / 1e6;
    std::printf("%s file, %zu comments, %.0f MB; ASS file %.0f MB\n", nico ? "Niconico" : "Site",
                records, inputMb, outputMb);
    std::printf("placed %lld, dropped for lack of room %lld, other modes %lld\n",
                static_cast<long long>(counts.placed), static_cast<long long>(counts.dropped),
                static_cast<long long>(counts.otherMode));
    std::printf("| Figure | Wall clock | Processor |\n|---|---|---|\n");
    std::printf("| Library load | %.3f s | %.3f s |\n", loadOnly.wall, loadOnly.cpu);
    std::printf("| Load and conversion to ASS | %.3f s | %.3f s |\n", loadAndConvert.wall,
                loadAndConvert.cpu);
    std::printf("| Ratio (target within 1.5x) | %.2fx | %.2fx |\n",
                loadAndConvert.wall / loadOnly.wall, loadAndConvert.cpu / loadOnly.cpu);
    std::printf(
        "Last conversion: records taken %.3f s, ordered and laid out %.3f s, "
        "written %.3f s\n",
        taking, layout, writing);
    std::printf("Load average: %s\n", LoadAverage().c_str());
    std::filesystem::remove_all(folder);
    return 0;
}
