#include "tools/splicer/Commands.h"
#include "tools/splicer/InputFile.h"
#include "tools/splicer/OutputFile.h"

int RunConvert(const CommandLine& line, Console& console) {
    InputFile input(console);
    if (input.Load(line.operands[0], line.allowPartial) != InputState::Usable)
        return kExitFileError;
    CSiftwellDoc& doc = input.Doc();
    doc.m_SaveFormat = OutputFormat(line, input.Outcome().format);
    const bool written =
        WriteOutput(*line.output, console, [&doc](const CString& path, SplicerWriteResult& result) {
            return doc.WriteCheckedSubs(path, result);
        });
    return written ? kExitSuccess : kExitFileError;
}
