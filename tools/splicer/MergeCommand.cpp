#include "tools/splicer/Commands.h"
#include "tools/splicer/InputFile.h"
#include "tools/splicer/OutputFile.h"

int RunMerge(const CommandLine& line, Console& console) {
    // Each file is loaded as Siftwell loads it (Niconico converted) and handed over as site
    // records; the library's Merge adds those the result does not hold yet.
    CSplicer merged;
    const long long count = static_cast<long long>(line.operands.size());
    for (long long i = 0; i < count; ++i) {
        InputFile input(console);
        if (input.Load(line.operands[i], line.allowPartial) != InputState::Usable)
            return kExitFileError;
        const std::vector<SubItem>& subs = input.Doc().m_AllSubs;
        console.Progress().Show(u"正在合并弹幕", i, count);
        if (i == 0) {
            for (const SubItem& sub : subs) merged.InsertSub(sub);
        } else {
            merged.m_AddSubs.assign(subs.begin(), subs.end());
            merged.Merge();
            merged.m_AddSubs.clear();
        }
    }
    const bool written = WriteOutput(*line.output, console,
                                     [&merged](const CString& path, SplicerWriteResult& result) {
                                         return merged.WriteToFile(path, result);
                                     });
    return written ? kExitSuccess : kExitFileError;
}
