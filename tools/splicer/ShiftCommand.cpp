#include "messages/Translate.h"
#include "platform/WideNumber.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/InputFile.h"
#include "tools/splicer/OutputFile.h"

int RunShift(const CommandLine& line, Console& console) {
    InputFile input(console);
    if (input.Load(line.operands[0], line.allowPartial) != InputState::Usable)
        return kExitFileError;
    CSiftwellDoc& doc = input.Doc();
    doc.m_SaveFormat = OutputFormat(line, input.Outcome().format);
    // The number is read as the time-shift dialog reads its box.
    console.Progress().Show(Tr(u"正在移动播放时间"), 0, 0);
    doc.ShiftSubs(WideToDouble(line.operands[1].GetString()));
    const bool written =
        WriteOutput(*line.output, console, [&doc](const CString& path, SplicerWriteResult& result) {
            return doc.WriteCheckedSubs(path, result);
        });
    return written ? kExitSuccess : kExitFileError;
}
