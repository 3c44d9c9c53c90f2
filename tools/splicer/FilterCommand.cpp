#include "messages/Translate.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/InputFile.h"
#include "tools/splicer/OutputFile.h"

int RunFilter(const CommandLine& line, Console& console) {
    InputFile input(console);
    if (input.Load(line.operands[0], line.allowPartial) != InputState::Usable)
        return kExitFileError;
    CSiftwellDoc& doc = input.Doc();
    doc.m_SaveFormat = OutputFormat(line, input.Outcome().format);

    // Each condition is one Continue Query on the list the previous one left.
    const long long steps = static_cast<long long>(line.steps.size());
    for (long long i = 0; i < steps; ++i) {
        console.Progress().Show(Tr(u"正在筛选弹幕"), i, steps);
        input.Window().SetQuery(line.steps[i].condition, line.steps[i].value);
        doc.ApplyQuery();
    }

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
