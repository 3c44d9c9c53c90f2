#include "splicer/CompactReader.h"

#include "splicer/CommentReader.h"

long CCompactSplicer::OpenXml(CString path, SplicerReadResult* result,
                              const SplicerReadOptions& options) {
    m_Heads.clear();
    m_SourceSubs.clear();
    m_SourceExtras.clear();
    CompactReader compact(m_SourceSubs, m_SourceExtras, m_Heads);
    return CommentReader().Read(
        path, [&compact](CommentFormat::Name) { return std::vector<CommentFormat*>{&compact}; },
        result, options);
}
