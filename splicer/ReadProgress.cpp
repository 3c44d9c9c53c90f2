#include "splicer/ReadProgress.h"

#include <limits>

namespace {

// A node is some 10 to 100 bytes, so the position is looked at every few hundred KB: often
// enough for steps of a few MB, rare enough to cost nothing next to the parsing.
constexpr std::uint32_t kNodesPerCheck = 8192;
constexpr std::uint64_t kReportStep = 4 << 20;
constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

}  // namespace

ReadProgress::ReadProgress(const SplicerReadResult& request, FileStream& stream)
    : m_report(request.progress),
      m_context(request.progressContext),
      m_stream(stream),
      m_untilCheck(m_report ? kNodesPerCheck : kNever) {
    if (!m_report) return;
    STATSTG statistics;
    if (SUCCEEDED(m_stream.Stat(&statistics, 0))) m_size = statistics.cbSize;
    m_report(m_context, 0, m_size);
}

void ReadProgress::Check(bool last) {
    m_untilCheck = m_report ? kNodesPerCheck : kNever;
    if (!m_report) return;
    std::uint64_t position = 0;
    if (FAILED(m_stream.Seek(0, STREAM_SEEK_CUR, &position))) return;
    if (!last && position - m_reported < kReportStep) return;
    m_reported = position;
    m_report(m_context, position, m_size);
}
