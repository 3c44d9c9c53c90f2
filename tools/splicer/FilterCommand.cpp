#include "messages/Translate.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/FilterChain.h"
#include "tools/splicer/InputFile.h"
#include "tools/splicer/OutputFile.h"

int RunFilter(const CommandLine& line, Console& console) {
    std::vector<QueryStep> steps;
    const int chain = ReadFilterChain(line, console, steps);
    if (chain != kExitSuccess) return chain;
    InputFile input(console);
    if (input.Load(line.operands[0], line.allowPartial) != InputState::Usable)
        return kExitFileError;
    CSiftwellDoc& doc = input.Doc();
    doc.m_SaveFormat = OutputFormat(line, input.Outcome().format);

    // The chain runs as Siftwell's Continue Query entries on the list of all comments. Every
    // value was checked with the command line, so no step is refused here.
    console.Progress().Show(Tr(u"正在筛选弹幕"), 0, 0);
    if (!doc.RunSteps(steps)) return kExitUsageError;

    // What the document saves is its ticked comments: untick every one the chain left out.
    std::vector<char> kept(doc.m_AllSubs.size(), 0);
    for (int index : doc.m_Results) kept[index] = 1;
    for (size_t i = 0; i < kept.size(); ++i) doc.SetTicked(static_cast<int>(i), kept[i]);

    const bool written =
        WriteOutput(*line.output, console, [&doc](const CString& path, SplicerWriteResult& result) {
            return doc.WriteCheckedSubs(path, result);
        });
    return written ? kExitSuccess : kExitFileError;
}
