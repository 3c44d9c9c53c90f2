// SPDX-License-Identifier: MIT
#include "splicer/ReadProgress.h"

#include <limits>

namespace {

// A node is some 10 to 100 bytes, so the position is looked at every few hundred KB: often
// enough for steps of a megabyte, rare enough to cost nothing next to the parsing.
constexpr std::uint32_t kNodesPerCheck = 8192;
// A step of a megabyte takes the reader some ten milliseconds, so a caller that wants to stop
// is heard at once and a window showing the progress stays responsive.
constexpr std::uint64_t kReportStep = 1 << 20;
constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

}  // namespace

ReadProgress::ReadProgress(const SplicerReadOptions& options, FileStream& stream)
    : m_report(options.progress),
      m_context(options.progressContext),
      m_stream(stream),
      m_untilCheck(m_report ? kNodesPerCheck : kNever) {}

bool ReadProgress::Start() {
    if (!m_report) return true;
    STATSTG statistics;
    if (SUCCEEDED(m_stream.Stat(&statistics, 0))) m_size = statistics.cbSize;
    return m_report(m_context, 0, m_size);
}

bool ReadProgress::Check(bool last) {
    m_untilCheck = m_report ? kNodesPerCheck : kNever;
    if (!m_report) return true;
    std::uint64_t position = 0;
    if (FAILED(m_stream.Seek(0, STREAM_SEEK_CUR, &position))) return true;
    if (!last && position - m_reported < kReportStep) return true;
    m_reported = position;
    return m_report(m_context, position, m_size);
}
