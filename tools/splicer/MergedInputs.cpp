#include "tools/splicer/MergedInputs.h"

#include "tools/splicer/InputFile.h"

bool LoadMerged(const std::vector<CString>& paths, bool allowPartial, Console& console,
                CSplicer& merged, std::vector<char>* fromNiconico) {
    // Each file is loaded as Siftwell loads it (Niconico converted) and handed over as site
    // records; the library's Merge adds those the result does not hold yet.
    const long long count = static_cast<long long>(paths.size());
    for (long long i = 0; i < count; ++i) {
        InputFile input(console);
        if (input.Load(paths[i], allowPartial) != InputState::Usable) return false;
        const std::vector<SubItem>& subs = input.Doc().m_AllSubs;
        console.Progress().Show(u"正在合并弹幕", i, count);
        if (i == 0) {
            for (const SubItem& sub : subs) merged.InsertSub(sub);
        } else {
            merged.m_AddSubs.assign(subs.begin(), subs.end());
            merged.Merge();
            merged.m_AddSubs.clear();
        }
        if (fromNiconico)
            fromNiconico->resize(merged.m_SourceSubs.size(),
                                 input.Outcome().format == SplicerFormat::Niconico);
    }
    return true;
}
