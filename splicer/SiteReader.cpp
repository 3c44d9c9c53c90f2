// SPDX-License-Identifier: MIT
#include "splicer/SiteReader.h"

#include "splicer/CommentReader.h"
#include "splicer/RecordSet.h"

long CSplicer::OpenXml(CString path, std::vector<ZobexSubEx>& set, SplicerReadResult* result,
                       const SplicerReadOptions& options) {
    RecordSet target(set);
    SiteReader site(target);
    return CommentReader().Read(
        path, [&site](CommentFormat::Name) { return std::vector<CommentFormat*>{&site}; }, result,
        options);
}
