// SPDX-License-Identifier: MIT
#include "splicer/CompactReader.h"

#include "splicer/CommentReader.h"
#include "splicer/RecordSet.h"

long CCompactSplicer::OpenXml(CString path, SplicerReadResult* result,
                              const SplicerReadOptions& options) {
    m_Heads.clear();
    m_SourceSubs.clear();
    m_SourceExtras.clear();
    RecordSet set(m_SourceSubs, &m_SourceExtras, &m_Heads);
    CompactReader compact(set);
    return CommentReader().Read(
        path, [&compact](CommentFormat::Name) { return std::vector<CommentFormat*>{&compact}; },
        result, options);
}
