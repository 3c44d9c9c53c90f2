// SPDX-License-Identifier: MIT
// What the benchmarks measure a run with: wall-clock and process processor seconds. The
// processor time leaves out what other programs on a shared machine take.
#pragma once

#include <ctime>

struct Took {
    double wall = 0;
    double cpu = 0;
};

// The processor seconds this process has used so far.
inline double CpuNow() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
