// Tells the caller of a read how far it got, from the position in the file being read. Costs
// one counter per node when the caller asked for nothing.
#pragma once

#include <cstdint>

#include "common/FileStream.h"
#include "splicer/Splicer.h"

class ReadProgress {
public:
    // Reports the start (0 bytes of the file's size) when request has a progress callback.
    ReadProgress(const SplicerReadResult& request, FileStream& stream);

    // Called once per node; looks at the position every so many nodes and reports it once it
    // has gone a few MB beyond the last report.
    void Node() {
        if (--m_untilCheck == 0) Check(false);
    }
    // Reports the position where the reading ended.
    void Finish() { Check(true); }

private:
    void Check(bool last);

    void (*m_report)(void*, std::uint64_t, std::uint64_t);
    void* m_context;
    FileStream& m_stream;
    std::uint64_t m_size = 0;
    std::uint64_t m_reported = 0;
    std::uint32_t m_untilCheck;
};
