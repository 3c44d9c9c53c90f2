// SPDX-License-Identifier: MIT
#include "tools/splicer/MergedInputs.h"

#include <new>

#include "document/CompactRecord.h"
#include "messages/Translate.h"
#include "splicer/SplicerFormats.h"
#include "tools/splicer/InputFile.h"

bool LoadMerged(const std::vector<CString>& paths, bool allowPartial, Console& console,
                MergedComments& merged) {
    // Each file is loaded as Siftwell loads it (Niconico converted) and handed over as site
    // records; the library's Merge adds those the result does not hold yet.
    std::vector<ZobexSubEx>& records = merged.records.m_SourceSubs;
    bool haveCompact = false;
    const long long count = static_cast<long long>(paths.size());
    for (long long i = 0; i < count; ++i) {
        InputFile input(console);
        if (input.Load(paths[i], allowPartial) != InputState::Usable) return false;
        const std::vector<SubItem>& subs = input.Doc().m_AllSubs;
        const SplicerFormat format = input.Outcome().format;
        console.Progress().Show(Tr(u"正在合并弹幕"), i, count);
        const size_t before = records.size();
        if (i == 0) {
            merged.firstFormat = format;
            for (const SubItem& sub : subs) merged.records.InsertSub(sub);
        } else {
            merged.records.m_AddSubs.assign(subs.begin(), subs.end());
            // Memory ran out: the tool's one handler of that reports it (see main).
            if (merged.records.Merge() != 0) throw std::bad_alloc();
            merged.records.m_AddSubs.clear();
        }
        merged.sources.resize(records.size(), format);
        if (SplicerRecordsOf(format) != SplicerFormat::Compact) {
            merged.compactRests.resize(records.size());
            continue;
        }
        // The records added are, in order, the first of each one the result did not hold:
        // each is the next equal record of the file.
        std::vector<size_t> added;
        size_t next = 0;
        for (size_t j = before; j < records.size(); ++j) {
            while (!(subs[next] == records[j])) ++next;
            added.push_back(next);
            merged.compactRests.push_back(subs[next++].compactRest);
        }
        if (!haveCompact) {
            merged.heads = input.Doc().m_Heads;
            PlaceHeads(merged.heads, before, added);
        }
        haveCompact = true;
    }
    return true;
}

int WriteMerged(MergedComments& merged, SplicerFormat format, const CString& path,
                SplicerWriteResult& result) {
    if (format != SplicerFormat::Compact) return merged.records.WriteToFile(path, result);
    CCompactSplicer compact;
    compact.m_Heads = merged.heads;
    const std::vector<ZobexSubEx>& records = merged.records.m_SourceSubs;
    compact.m_SourceSubs.reserve(records.size());
    compact.m_SourceExtras.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        AppendAsCompact(compact, records[i], merged.sources[i], merged.compactRests[i]);
    return compact.WriteToFile(path, result);
}
