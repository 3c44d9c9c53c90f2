// SPDX-License-Identifier: MIT
#include "tools/splicer/StreamedCommand.h"

#include <algorithm>

#include "messages/Translate.h"
#include "tools/splicer/ExitStatus.h"
#include "tools/splicer/InputFile.h"
#include "tools/splicer/OutputFile.h"

namespace {

// Writes through the document, as the commands did before streaming; -1 with step NotFailed
// when the input is not usable (its message is printed).
int WriteWhole(const CommandLine& line, Console& console,
               const std::function<void(CSiftwellDoc& doc)>& whole, const CString& path,
               SplicerWriteResult& result) {
    InputFile input(console);
    if (input.Load(InputsOf(line), line.allowPartial) != InputState::Usable) {
        result = SplicerWriteResult();
        return -1;
    }
    CSiftwellDoc& doc = input.Doc();
    doc.m_SaveFormat = OutputFormat(line, input.Outcome().format);
    whole(doc);
    return doc.WriteCheckedSubs(path, result);
}

}  // namespace

int RunStreamed(const CommandLine& line, Console& console, const CommentPipeline::Step& step,
                const std::function<void(CSiftwellDoc& doc)>& whole) {
    const std::vector<CString> inputs = InputsOf(line);
    const SplicerFormat saveFormat = line.format ? *line.format : SplicerFormat::Unknown;
    const auto write = [&](const CString& path, SplicerWriteResult& result) {
        bool needsWholeFile = false;
        bool usable = true;
        const auto produce = [&](SplicerCommentOutput& out) {
            CommentPipeline pipeline(out, saveFormat, step);
            LoadOutcome outcome;
            SplicerReadOptions options;
            options.progressContext = &console;
            options.progress = [](void* context, std::uint64_t done, std::uint64_t size) {
                static_cast<Console*>(context)->Progress().Show(
                    Tr(u"正在读取弹幕文件"),
                    static_cast<long long>(size > 0 ? std::min(done, size) : 0),
                    static_cast<long long>(size));
                return true;
            };
            StreamCommentFiles(inputs, pipeline, outcome.read, options);
            if (pipeline.NeedsWholeFile()) {
                needsWholeFile = true;
                return false;
            }
            // A write that failed stopped the read; its own reason is the one to give.
            if (outcome.read.status == SPLICER_E_STOPPED) return false;
            outcome.count = pipeline.Count();
            outcome.format = pipeline.InputFormat();
            usable = JudgeInput(inputs.front(), outcome, line.allowPartial, console) ==
                     InputState::Usable;
            return usable;
        };
        const int status = WriteCommentStream(path, produce, result);
        if (status == 0) return 0;
        if (needsWholeFile) return WriteWhole(line, console, whole, path, result);
        if (!usable) result = SplicerWriteResult();
        return status;
    };
    return WriteOutput(*line.output, console, write) ? kExitSuccess : kExitFileError;
}
