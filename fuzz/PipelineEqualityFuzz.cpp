// SPDX-License-Identifier: MIT
// Any bytes as a comment file, through the document (Open, time shift, Save) and through the
// one-pass pipeline that splicer convert and shift use: unless the pipeline says the file needs
// the whole load, both write a file or neither does, and the files are byte for byte the same,
// in the format Save chooses and in both formats chosen.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "document/PipelineComparison.h"
#include "fuzz/FuzzFile.h"

namespace {

struct Way {
    std::optional<double> shift;
    SplicerFormat saveFormat;
};

const Way kWays[] = {
    {std::nullopt, SplicerFormat::Unknown},
    {2.25, SplicerFormat::Site},
    {-1.0, SplicerFormat::Compact},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("pipeline_equality");
    // The two outputs go to a folder of this process, removed at exit.
    static const FuzzFolder folder("pipeline_equality");
    input.Write(data, size);
    for (const Way& way : kWays) {
        const PipelineComparison c =
            ComparePipeline(input.Path().ToUtf8(), folder.Path(), way.shift, way.saveFormat, {});
        if (c.needsWholeFile) continue;
        if (c.pipelineWrote != c.documentWrote || c.pipeline != c.document) std::abort();
    }
    return 0;
}
