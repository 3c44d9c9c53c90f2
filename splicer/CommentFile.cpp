// Reading a comment file of any known format, the reader chosen by the root element.
#include <memory>

#include "splicer/CommentReader.h"
#include "splicer/CompactReader.h"
#include "splicer/NicoReader.h"
#include "splicer/SiteReader.h"

namespace {

// The readers a root element's documents are read with, in order of preference: the first
// that gives a record is used. The site and Niconico roots both read as the site format, else
// Niconico, so a site file holding Niconico chats still reads as it always has.
struct RootFormats {
    std::u16string_view root;
    std::vector<SplicerFormat> formats;
};

const RootFormats kRootFormats[] = {
    {u"information", {SplicerFormat::Site, SplicerFormat::Niconico}},
    {u"packet", {SplicerFormat::Site, SplicerFormat::Niconico}},
    {u"i", {SplicerFormat::Compact}},
};

// The reader of one format, appending its records to set; a compact reader also fills the
// file's extras and heads.
std::unique_ptr<CommentFormat> MakeFormat(SplicerFormat format, std::vector<ZobexSubEx>& set,
                                          SplicerCommentFile& file) {
    switch (format) {
        case SplicerFormat::Site:
            return std::make_unique<SiteReader>(set);
        case SplicerFormat::Niconico:
            return std::make_unique<NicoReader>(set);
        case SplicerFormat::Compact:
            return std::make_unique<CompactReader>(set, file.extras, file.heads);
        case SplicerFormat::Unknown:
            break;
    }
    return nullptr;
}

const RootFormats* FindRoot(std::u16string_view root) {
    for (const RootFormats& row : kRootFormats)
        if (row.root == root) return &row;
    return nullptr;
}

}  // namespace

long ReadCommentFile(const CString& path, SplicerCommentFile& file, SplicerReadResult& result,
                     const SplicerReadOptions& options) {
    file.subs.clear();
    file.extras.clear();
    file.heads.clear();
    file.format = SplicerFormat::Unknown;
    // Every candidate fills a set of its own during the one pass.
    const RootFormats* row = nullptr;
    std::vector<std::vector<ZobexSubEx>> sets;
    std::vector<std::unique_ptr<CommentFormat>> formats;
    const auto choose = [&](CommentFormat::Name root) {
        std::vector<CommentFormat*> chosen;
        row = FindRoot(root);
        if (!row) return chosen;
        sets.resize(row->formats.size());
        for (size_t i = 0; i < row->formats.size(); ++i) {
            formats.push_back(MakeFormat(row->formats[i], sets[i], file));
            chosen.push_back(formats.back().get());
        }
        return chosen;
    };
    const long status = CommentReader().Read(path, choose, &result, options);
    if (!row) return status;
    size_t used = 0;
    while (used + 1 < sets.size() && sets[used].empty()) ++used;
    file.subs = std::move(sets[used]);
    file.format = row->formats[used];
    return status;
}
