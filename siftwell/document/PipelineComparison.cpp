#include "document/PipelineComparison.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/CommentPipeline.h"
#include "document/FileProblem.h"
#include "document/RecordTakeover.h"
#include "document/SiftwellDoc.h"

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
                                   std::optional<double> shift, SplicerFormat saveFormat) {
    PipelineComparison result;
    const CString path = CString::FromUtf8(input);
    const std::string documentOut = folder + "/document.xml";
    const std::string pipelineOut = folder + "/pipeline.xml";

    CSiftwellDoc doc;
    doc.m_strOpenPath = path;
    LoadOutcome loaded;
    doc.LoadSubs(loaded);
    if (!LoadFailed(loaded)) {
        if (shift) doc.ShiftSubs(*shift);
        if (saveFormat != SplicerFormat::Unknown) doc.m_SaveFormat = saveFormat;
        result.documentWrote = doc.WriteCheckedSubs(CString::FromUtf8(documentOut)) == 0;
        if (result.documentWrote) result.document = TakeBytes(documentOut);
    }

    CommentPipeline::Step step;
    if (shift) {
        step = [offset = *shift](SubItem& sub) {
            sub.playTime = ShiftedPlayTime(sub.playTime, offset);
            return true;
        };
    }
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
