// SPDX-License-Identifier: MIT
// sort_bench FILE: the document's sort of every row of a comment file (such as one of
// 1,000,000 comments from the shared gen_site.py) by each list column, from the file order
// each time; best of 3 in wall-clock and processor time, beside the target, with the load
// average.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "../LoadAverage.h"
#include "../ProcessTime.h"
#include "document/FileProblem.h"
#include "document/SiftwellDoc.h"

namespace {

constexpr double kTarget = 0.3;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sort_bench FILE\n");
        return 2;
    }
    SetTraceEnabled(false);
    CSiftwellDoc doc;
    doc.m_strOpenPath = CString::FromUtf8(argv[1]);
    LoadOutcome outcome;
    const int count = doc.LoadSubs(outcome);
    std::printf("load average at start: %s\n", LoadAverage().c_str());
    std::printf("%d rows, best of 3; processor time of the whole process\n", count);
    std::printf("%-10s %8s %8s   %s\n", "column", "wall s", "cpu s", "target");
    for (int column = 0; column <= 6; ++column) {
        double wall = 1e300, cpu = 1e300;
        for (int run = 0; run < 3; ++run) {
            doc.OnViewAllSubs();
            const double cpuStart = CpuNow();
            const auto start = std::chrono::steady_clock::now();
            doc.SortResults(column);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            wall = std::min(wall, took.count());
            cpu = std::min(cpu, CpuNow() - cpuStart);
        }
        std::printf("%-10d %8.3f %8.3f   <= %.1f s wall\n", column, wall, cpu, kTarget);
    }
    std::printf("load average at end: %s\n", LoadAverage().c_str());
    return 0;
}
