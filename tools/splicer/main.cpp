// SPDX-License-Identifier: MIT
// splicer: reads, converts, merges, filters and time-shifts comment files from the command
// line, with the comment document's engine.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "messages/MessageLanguage.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "splicer/Splicer.h"
#include "tools/splicer/CommandLine.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/Console.h"
#include "tools/splicer/ExitStatus.h"
#include "tools/splicer/HelpText.h"

namespace {

int Run(const CommandLine& line, Console& console) {
    switch (*line.command) {
        case Command::Info:
            return RunInfo(line, console);
        case Command::Convert:
            return RunConvert(line, console);
        case Command::Merge:
            return RunMerge(line, console);
        case Command::Filter:
            return RunFilter(line, console);
        case Command::Shift:
            return RunShift(line, console);
        case Command::Ass:
            return RunAss(line, console);
        case Command::Play:
            return RunPlay(line, console);
    }
    return kExitUsageError;
}

// The stream for results. The library prints its traces on standard output; with --trace
// they are moved to standard error, so that standard output carries only results.
FILE* ResultsStream(bool trace) {
    if (!trace) return stdout;
    // Line by line, so that traces and messages on standard error keep their order.
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int results = dup(STDOUT_FILENO);
    FILE* stream = results >= 0 ? fdopen(results, "w") : nullptr;
    if (!stream) return stdout;
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return stream;
}

// The message for a run that memory ran out in: the file it was to write, or the files it
// was reading.
CString OutOfMemoryText(const CommandLine& line) {
    if (line.output && *line.output == CString(u"-")) return Tr(u"内存不足，无法写到标准输出");
    if (line.output)
        return CString::FromUtf8(
            TrFormat("内存不足，无法写出“%s”", {PathForDisplay(*line.output).ToUtf8()}));
    std::string names;
    for (const CString& operand : line.operands)
        names += (names.empty() ? "“" : "、“") + PathForDisplay(operand).ToUtf8() + "”";
    return CString::FromUtf8(TrFormat("内存不足，无法读完%s", {names}));
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe is a write failure to report, not a reason to die silently.
    signal(SIGPIPE, SIG_IGN);

    UseMessageCatalogue(CatalogueFromEnvironment());

    CommandLine line;
    CString error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, error)) {
        const std::string help = line.command
                                     ? std::string("splicer ") + NameOf(*line.command) + " --help"
                                     : std::string("splicer --help");
        std::fprintf(stderr, TrUtf8("splicer: %s（%s 查看用法）\n"), error.ToUtf8().c_str(),
                     help.c_str());
        return kExitUsageError;
    }
    if (line.help) {
        std::fputs(HelpText(line.command).c_str(), stdout);
        return kExitSuccess;
    }

    SetTraceEnabled(line.trace);
    FILE* results = ResultsStream(line.trace);
    Console console(results);
    int status = kExitFileError;
    try {
        status = Run(line, console);
    } catch (const std::bad_alloc&) {
        // What the run had started (a new file, scratch files) went with the unwinding, and
        // with it the memory the message needs.
        console.Error(OutOfMemoryText(line));
        return kExitFileError;
    }
    if (!console.FlushResults()) return kExitFileError;
    return status;
}
