// SPDX-License-Identifier: MIT
#include "document/PipelineComparison.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/CommentPipeline.h"
#include "document/FileProblem.h"
#include "document/RecordTakeover.h"
#include "document/SiftwellDoc.h"
#include "document/StepFilter.h"

namespace {

// The file's bytes, then the file removed.
std::string TakeBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    std::filesystem::remove(path);
    return bytes.str();
}

}  // namespace

PipelineComparison ComparePipeline(const std::string& input, const std::string& folder,
                                   std::optional<double> shift, SplicerFormat saveFormat,
                                   const std::vector<QueryStep>& steps) {
    PipelineComparison result;
    const CString path = CString::FromUtf8(input);
    const std::string documentOut = folder + "/document.xml";
    const std::string pipelineOut = folder + "/pipeline.xml";

    CSiftwellDoc doc;
    doc.m_strOpenPath = path;
    LoadOutcome loaded;
    doc.LoadSubs(loaded);
    if (shift && !LoadFailed(loaded)) doc.ShiftSubs(*shift);
    if (!LoadFailed(loaded) && doc.RunSteps(steps)) {
        if (!steps.empty()) doc.TickOnlyResults();
        if (saveFormat != SplicerFormat::Unknown) doc.m_SaveFormat = saveFormat;
        result.documentWrote = doc.WriteCheckedSubs(CString::FromUtf8(documentOut)) == 0;
        if (result.documentWrote) result.document = TakeBytes(documentOut);
    }

    std::vector<StepFilter> chain;
    CString problem;
    if (!StepFilter::MakeChain(steps, chain, problem)) return result;
    const std::optional<PlayTimeShift> move =
        shift ? std::optional<PlayTimeShift>(PlayTimeShift(*shift)) : std::nullopt;
    const CommentPipeline::Step step = [move, chain](SubItem& sub) mutable {
        if (move) sub.playTime = move->Apply(sub.playTime);
        return TakeThroughChain(chain, sub);
    };
    const auto produce = [&](SplicerCommentOutput& out) {
        CommentPipeline pipeline(out, saveFormat, step);
        LoadOutcome streamed;
        StreamCommentFile(path, pipeline, streamed.read);
        result.needsWholeFile = pipeline.NeedsWholeFile();
        streamed.count = pipeline.Count();
        streamed.format = pipeline.InputFormat();
        return !result.needsWholeFile && streamed.read.status != SPLICER_E_STOPPED &&
               !LoadFailed(streamed);
    };
    SplicerWriteResult written;
    result.pipelineWrote =
        WriteCommentStream(CString::FromUtf8(pipelineOut), produce, written) == 0;
    if (result.pipelineWrote) result.pipeline = TakeBytes(pipelineOut);
    return result;
}
