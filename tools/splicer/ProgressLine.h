// SPDX-License-Identifier: MIT
// A line on a terminal that tells what long work is doing. It appears only once the work has
// gone on for about a second, and is redrawn a few times a second from a thread of its own,
// because some steps (writing a file) give no word until they end and the seconds go on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/CString.h"

class ProgressLine {
public:
    // A line drawn on terminal; with null nothing is ever drawn and no thread started.
    explicit ProgressLine(FILE* terminal);
    // Stops the drawing and erases the line.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The work now in hand: done of total units (total 0: not known). The first call starts
    // the clock.
    void Show(const CString& what, long long done, long long total);
    // Writes text (whole lines) to stream with the progress line erased first, so that the
    // two never mix; the line is drawn again at the next tick. False when the write failed.
    bool WriteAbove(const std::string& text, FILE* stream);

private:
    void Tick();
    void DrawLocked();
    void EraseLocked();

    FILE* m_terminal;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stopping = false;
    bool m_drawn = false;
    std::chrono::steady_clock::time_point m_start;
    std::string m_what;
    long long m_done = 0;
    long long m_total = 0;
};
