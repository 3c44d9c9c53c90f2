// SPDX-License-Identifier: MIT
#include "splicer/Splicer.h"

#include <algorithm>
#include <array>
#include <new>

#include "splicer/RecordIndex.h"

CSplicer::CSplicer() = default;
CSplicer::CSplicer(const CSplicer& other) = default;
CSplicer& CSplicer::operator=(const CSplicer& other) = default;
CSplicer::~CSplicer() = default;

long CSplicer::OpenSourceXml(CString path) {
    m_SourceSubs.clear();
    return OpenXml(std::move(path), m_SourceSubs, nullptr, SplicerReadOptions());
}

long CSplicer::OpenSourceXml(CString path, SplicerReadResult& result,
                             const SplicerReadOptions& options) {
    m_SourceSubs.clear();
    return OpenXml(std::move(path), m_SourceSubs, &result, options);
}

long CSplicer::OpenAddXml(CString path) {
    m_AddSubs.clear();
    return OpenXml(std::move(path), m_AddSubs, nullptr, SplicerReadOptions());
}

// Appends what a scan of m_SourceSubs (including the records appended so far) would not find,
// in m_AddSubs order; the index makes each search constant time instead of a scan. The table
// slots of the next few records are fetched ahead, since each search is a cache miss.
long CSplicer::Merge() {
    try {
        MergeAdded();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

void CSplicer::MergeAdded() {
    if (m_AddSubs.empty()) return;
    const size_t most = m_SourceSubs.size() + m_AddSubs.size();
    // No more than a growing vector would take anyway, and the records move only once.
    m_SourceSubs.reserve(most);
    RecordIndex index(m_SourceSubs, most);

    constexpr size_t kAhead = 8;
    std::array<std::uint64_t, kAhead> hashes{};
    const size_t count = m_AddSubs.size();
    for (size_t i = 0; i < std::min(kAhead, count); ++i) {
        hashes[i] = RecordIndex::Hash(m_AddSubs[i]);
        index.Prefetch(hashes[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        const std::uint64_t hash = hashes[i % kAhead];
        if (i + kAhead < count) {
            hashes[i % kAhead] = RecordIndex::Hash(m_AddSubs[i + kAhead]);
            index.Prefetch(hashes[i % kAhead]);
        }
        const ZobexSubEx& sub = m_AddSubs[i];
        if (index.Insert(sub, m_SourceSubs.size(), hash)) m_SourceSubs.push_back(sub);
    }
}

void CSplicer::InsertSub(ZobexSubEx sub) { m_SourceSubs.push_back(std::move(sub)); }
