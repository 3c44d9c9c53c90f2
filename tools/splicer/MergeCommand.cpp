// SPDX-License-Identifier: MIT
#include "tools/splicer/Commands.h"
#include "tools/splicer/MergedInputs.h"
#include "tools/splicer/OutputFile.h"

int RunMerge(const CommandLine& line, Console& console) {
    MergedComments merged;
    if (!LoadMerged(line.operands, line.allowPartial, console, merged)) return kExitFileError;
    const SplicerFormat format = OutputFormat(line, merged.firstFormat);
    const bool written =
        WriteOutput(*line.output, console, [&](const CString& path, SplicerWriteResult& result) {
            return WriteMerged(merged, format, path, result);
        });
    return written ? kExitSuccess : kExitFileError;
}
