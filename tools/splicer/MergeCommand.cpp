#include "tools/splicer/Commands.h"
#include "tools/splicer/MergedInputs.h"
#include "tools/splicer/OutputFile.h"

int RunMerge(const CommandLine& line, Console& console) {
    CSplicer merged;
    if (!LoadMerged(line.operands, line.allowPartial, console, merged)) return kExitFileError;
    const bool written = WriteOutput(*line.output, console,
                                     [&merged](const CString& path, SplicerWriteResult& result) {
                                         return merged.WriteToFile(path, result);
                                     });
    return written ? kExitSuccess : kExitFileError;
}
