// SPDX-License-Identifier: MIT
// Writes a site-format comment file of COUNT comments (1,000,000 unless given) to a temporary
// folder, then prints the best of three runs of: the library loading it (CSplicer::
// OpenSourceXml, traces off), and `splicer filter FILE -o OUT --contains 高能` as a process,
// from start to exit. The tool's time covers starting, loading into the document, the query
// and writing the kept comments; the target is within 2.5 times the load. Wall-clock time is
// the figure; processor time is printed beside it because the build machine is shared.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "splicer/Splicer.h"

extern char** environ;

namespace {

constexpr int kRepeats = 3;
constexpr char kWord[] = "高能";

// Comment texts as viewers write them; two of the twelve hold the word searched for.
const char16_t* const kMessages[] = {
    u"前方高能预警",     u"弾幕すごい、全部読めない", u"哈哈哈哈哈哈哈哈",     u"wwwwwwwwww",
    u"nice play!",       u"卧槽这是什么神操作",       u"高能反应 注意",        u"BGM是什么？求告知",
    u"いいぞもっとやれ", u"1 < 2 && \"quoted\"",      u"第一次看到这里的举手", u"空耳：我的脑袋",
};

// A file of count comments at play times spread over an hour, in the tool's own folder.
std::string WriteInput(const std::filesystem::path& folder, long count) {
    CSplicer splicer;
    splicer.m_SourceSubs.reserve(static_cast<size_t>(count));
    char buffer[64];
    for (long i = 0; i < count; ++i) {
        ZobexSubEx sub;
        std::snprintf(buffer, sizeof buffer, "%.2f", i * 3600.0 / count);
        sub.playTime = CString::FromUtf8(buffer);
        sub.message = kMessages[i % std::size(kMessages)];
        sub.style.fontsize = i % 7 == 0 ? u"18" : u"25";
        sub.style.color = i % 5 == 0 ? u"16711680" : u"16777215";
        sub.style.mode = i % 11 == 0 ? u"5" : u"1";
        std::snprintf(buffer, sizeof buffer, "%ld", 1500000000L + i);
        sub.times = CString::FromUtf8(buffer);
        splicer.m_SourceSubs.push_back(std::move(sub));
    }
    const std::string path = (folder / "comments.xml").string();
    if (splicer.WriteToFile(CString::FromUtf8(path)) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

// Wall-clock and processor seconds of one piece of work.
struct Timing {
    double wall = 1e300;
    double cpu = 1e300;
};

// Processor seconds (user and system) used so far by this process (RUSAGE_SELF) or by its
// waited-for children (RUSAGE_CHILDREN).
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs work once and keeps in best the shorter of each figure; who says whose processor time
// the work uses.
void Measure(Timing& best, int who, const std::function<void()>& work) {
    const double cpuBefore = CpuSeconds(who);
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best.wall = std::min(best.wall, took.count());
    best.cpu = std::min(best.cpu, CpuSeconds(who) - cpuBefore);
}

// Runs the tool with args, standard output and error to /dev/null; exits when it fails.
void RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), SPLICER_CLI);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, SPLICER_CLI, &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        std::fprintf(stderr, "splicer failed (status %d)\n", status);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    SetTraceEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "toolbenchXXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    const std::string input = WriteInput(folder, count);
    const std::string output = (folder / "kept.xml").string();

    // The two are taken in turns, so that both meet the same load of a shared machine.
    size_t loaded = 0;
    Timing load;
    Timing filter;
    for (int i = 0; i < kRepeats; ++i) {
        Measure(load, RUSAGE_SELF, [&] {
            CSplicer splicer;
            splicer.OpenSourceXml(CString::FromUtf8(input));
            loaded = splicer.m_SourceSubs.size();
        });
        Measure(filter, RUSAGE_CHILDREN, [&] {
            RunTool({"filter", input, "-o", output, "--contains", kWord});
        });
    }
    CSplicer kept;
    kept.OpenSourceXml(CString::FromUtf8(output));

    std::printf("comments: %ld (%.1f MB), loaded %zu, kept by --contains %s: %zu\n", count,
                std::filesystem::file_size(input) / 1e6, loaded, kWord, kept.m_SourceSubs.size());
    std::printf("%-40s %10s %10s\n", "best of 3, runs taken in turns", "wall (s)", "cpu (s)");
    std::printf("%-40s %10.3f %10.3f\n", "library load (CSplicer::OpenSourceXml)", load.wall,
                load.cpu);
    std::printf("%-40s %10.3f %10.3f\n", "splicer filter --contains, end to end", filter.wall,
                filter.cpu);
    std::printf("%-40s %9.2fx %9.2fx   (target 2.5x)\n", "ratio", filter.wall / load.wall,
                filter.cpu / load.cpu);
    std::filesystem::remove_all(folder);
    return 0;
}
