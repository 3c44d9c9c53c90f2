// SPDX-License-Identifier: MIT
// Tells the caller of a read how far it got, from the position in the file being read, and
// passes on the caller's wish to stop. Costs one counter per node when the caller asked for
// nothing.
#pragma once

#include <cstdint>

#include "common/FileStream.h"
#include "splicer/Splicer.h"

class ReadProgress {
public:
    // Reports nothing until Start; without a progress callback in options, never.
    ReadProgress(const SplicerReadOptions& options, FileStream& stream);

    // Reports the start (0 bytes of the file's size). False when the caller asks to stop.
    bool Start();
    // Called once per node; looks at the position every so many nodes and reports it once it
    // has gone about a megabyte beyond the last report. False when the caller asks to stop.
    bool Node() { return --m_untilCheck != 0 || Check(false); }
    // Reports the position where the reading ended.
    void Finish() { Check(true); }

private:
    bool Check(bool last);

    bool (*m_report)(void*, std::uint64_t, std::uint64_t);
    void* m_context;
    FileStream& m_stream;
    std::uint64_t m_size = 0;
    std::uint64_t m_reported = 0;
    std::uint32_t m_untilCheck;
};
