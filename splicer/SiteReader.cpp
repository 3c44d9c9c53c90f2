#include "splicer/SiteReader.h"

#include "splicer/CommentReader.h"

long CSplicer::OpenXml(CString path, std::vector<ZobexSubEx>& set, SplicerReadResult* result,
                       const SplicerReadOptions& options) {
    SiteReader site(set);
    return CommentReader().Read(
        path, [&site](CommentFormat::Name) { return std::vector<CommentFormat*>{&site}; }, result,
        options);
}
