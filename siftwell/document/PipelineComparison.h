// SPDX-License-Identifier: MIT
// Runs one comment file through the document (Open, an optional time shift, a chain of query
// steps, Save) and through the one-pass pipeline, for tests and fuzzing that compare the two.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/QueryStep.h"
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

// Reads input both ways, shifts every play time by shift when given, keeps the comments that
// steps keep (the document runs them as Continue Query entries on all comments and unticks
// the rest; no steps keep every comment), and writes in saveFormat (Unknown: the format Save
// chooses) to two files in folder, which it removes again. A chain with a step that cannot
// be made ready writes nothing either way.
PipelineComparison ComparePipeline(const std::string& input, const std::string& folder,
                                   std::optional<double> shift, SplicerFormat saveFormat,
                                   const std::vector<QueryStep>& steps);
