// Runs one comment file through the document (Open, an optional time shift, Save) and through
// the one-pass pipeline, for tests and fuzzing that compare the two.
#pragma once

#include <optional>
#include <string>

#include "splicer/Splicer.h"

// What each way wrote; a way that wrote nothing (the file was not usable, or the write
// failed) has an empty text and false.
struct PipelineComparison {
    bool documentWrote = false;
    std::string document;
    bool pipelineWrote = false;
    std::string pipeline;
    // The pipeline gave up: the file needs the document's whole load.
    bool needsWholeFile = false;
};

// Reads input both ways, shifts every play time by shift when given, and writes in saveFormat
// (Unknown: the format Save chooses) to two files in folder, which it removes again.
PipelineComparison ComparePipeline(const std::string& input, const std::string& folder,
                                   std::optional<double> shift, SplicerFormat saveFormat);
