// SPDX-License-Identifier: MIT
// The system's load average, printed beside a benchmark's figures.
#pragma once

#include <fstream>
#include <string>

// The 1, 5 and 15 minute load averages as /proc/loadavg gives them; empty when it cannot be
// read.
inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(in >> one >> five >> fifteen)) return std::string();
    return one + " " + five + " " + fifteen;
}
