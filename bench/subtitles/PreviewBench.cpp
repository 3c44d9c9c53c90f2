// SPDX-License-Identifier: MIT
// preview_bench [COUNT] [WIDTH HEIGHT]: makes a site-format file of COUNT comments (1,000,000
// unless given) with the shared generator, lays them out, reads the subtitle text into the
// preview renderer once, and prints the time of preview frames (WIDTH x HEIGHT, 512 x 384
// unless given) at the most crowded second: with the default settings (comments without a
// free row dropped) and with every comment shown on shared rows. The target is 20 ms a frame
// at 512 x 384. Wall-clock times, with the load average, since the machine is shared.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/LoadAverage.h"
#include "splicer/Splicer.h"
#include "subtitles/AssConverter.h"
#include "subtitles/PreviewRenderer.h"

namespace {

constexpr int kFrames = 250;  // ten seconds at 25 frames a second
constexpr double kFrameStepMs = 40;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The start of the second, in hundredths, in which the most laid-out comments are on screen.
std::int64_t CrowdedSecond(const CAssConverter& converter, size_t& shown) {
    std::vector<size_t> perSecond;
    for (const SubtitleComment& comment : converter.Comments()) {
        if (comment.fate == CommentFate::Dropped || comment.fate == CommentFate::Waiting) continue;
        const std::int64_t end = comment.start + converter.GetLayout().DurationOf(comment.kind);
        for (std::int64_t s = std::max<std::int64_t>(comment.start, 0) / 100; s * 100 < end; ++s) {
            if (perSecond.size() <= static_cast<size_t>(s)) perSecond.resize(s + 1);
            ++perSecond[s];
        }
    }
    const auto most = std::max_element(perSecond.begin(), perSecond.end());
    shown = most == perSecond.end() ? 0 : *most;
    return most == perSecond.end() ? 0 : (most - perSecond.begin()) * 100;
}

void Run(const std::vector<ZobexSubEx>& subs, bool keepWhenFull, int width, int height) {
    SubtitleSettings settings;
    settings.utf8 = true;
    settings.keepWhenFull = keepWhenFull;
    settings.videoWidth = width;
    settings.videoHeight = height;
    CAssConverter converter(settings);
    auto start = std::chrono::steady_clock::now();
    converter.Reserve(subs.size());
    for (const ZobexSubEx& sub : subs) converter.AddRecord(sub, RecordKind::Site);
    converter.Layout();
    const std::string text = converter.ToText();
    const double layout = Since(start);
    start = std::chrono::steady_clock::now();
    CPreviewRenderer renderer;
    renderer.Load(text, width, height);
    const double reading = Since(start);

    size_t shown = 0;
    const std::int64_t crowded = CrowdedSecond(converter, shown);
    std::vector<double> frames;
    size_t withSubtitles = 0;
    for (int i = 0; i < kFrames; ++i) {
        start = std::chrono::steady_clock::now();
        renderer.RenderFrame(static_cast<long long>(crowded * 10 + i * kFrameStepMs));
        frames.push_back(Since(start) * 1000);
        withSubtitles += renderer.LastFrameHadSubtitles();
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double ms : frames) total += ms;
    std::printf("| %s | %zu | %.2f s | %.2f s | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %zu/%d |\n",
                keepWhenFull ? "every comment shown" : "default (full rows drop)", shown, layout,
                reading, sorted.front(), total / frames.size(),
                sorted[static_cast<size_t>(frames.size() * 0.95)], sorted.back(), withSubtitles,
                kFrames);
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int width = argc > 3 ? std::atoi(argv[2]) : 512;
    const int height = argc > 3 ? std::atoi(argv[3]) : 384;
    SetTraceEnabled(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("preview_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string input = (folder / "comments.xml").string();
    const std::string command =
        std::string("python3 " GENERATOR_DIR "/gen_site.py ") + input + " " + std::to_string(count);
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "cannot make %s: %s\n", input.c_str(), command.c_str());
        return 1;
    }
    CSplicer site;
    site.OpenSourceXml(CString::FromUtf8(input));
    std::printf(
        "Site file, %zu comments; frames %d x %d, %d frames 40 ms apart from the most "
        "crowded second\n",
        site.m_SourceSubs.size(), width, height, kFrames);
    std::printf(
        "| Layout | Comments on screen in that second | Layout and text | Track read | Fastest "
        "frame | Mean frame | 95th percentile | Slowest frame | Frames with subtitles |\n"
        "|---|---|---|---|---|---|---|---|---|\n");
    Run(site.m_SourceSubs, false, width, height);
    Run(site.m_SourceSubs, true, width, height);
    std::printf("Load average: %s\n", LoadAverage().c_str());
    std::filesystem::remove_all(folder);
    return 0;
}
