#include "splicer/Splicer.h"

#include "splicer/RecordIndex.h"

CSplicer::CSplicer() = default;
CSplicer::CSplicer(const CSplicer& other) = default;
CSplicer& CSplicer::operator=(const CSplicer& other) = default;
CSplicer::~CSplicer() = default;

long CSplicer::OpenSourceXml(CString path) {
    m_SourceSubs.clear();
    return OpenXml(std::move(path), m_SourceSubs, nullptr);
}

long CSplicer::OpenSourceXml(CString path, SplicerReadResult& result) {
    m_SourceSubs.clear();
    return OpenXml(std::move(path), m_SourceSubs, &result);
}

long CSplicer::OpenAddXml(CString path) {
    m_AddSubs.clear();
    return OpenXml(std::move(path), m_AddSubs, nullptr);
}

// Appends what a scan of m_SourceSubs (including the records appended so far) would not find,
// in m_AddSubs order; the index makes each search constant time instead of a scan.
long CSplicer::Merge() {
    if (m_AddSubs.empty()) return 0;
    const size_t most = m_SourceSubs.size() + m_AddSubs.size();
    // No more than a growing vector would take anyway, and the records move only once.
    m_SourceSubs.reserve(most);
    RecordIndex index(m_SourceSubs, most);
    for (const ZobexSubEx& sub : m_AddSubs) {
        const std::uint64_t hash = RecordIndex::Hash(sub);
        if (index.Contains(sub, hash)) continue;
        m_SourceSubs.push_back(sub);
        index.Add(m_SourceSubs.size() - 1, hash);
    }
    return 0;
}

void CSplicer::InsertSub(ZobexSubEx sub) { m_SourceSubs.push_back(std::move(sub)); }
