// SPDX-License-Identifier: MIT
// The commands that handle one comment at a time: the input is read and the output written in
// one pass, so memory does not grow with the file.
#pragma once

#include <functional>

#include "document/CommentPipeline.h"
#include "document/SiftwellDoc.h"
#include "tools/splicer/CommandLine.h"
#include "tools/splicer/Console.h"

// Writes every comment of line's input that step keeps, changed by it, to line's output, the
// same bytes the document saves after Open and whole (the same change on the whole document);
// a file that one pass cannot handle is loaded whole and changed by whole instead. Input
// messages as InputFile's. The exit status.
int RunStreamed(const CommandLine& line, Console& console, const CommentPipeline::Step& step,
                const std::function<void(CSiftwellDoc& doc)>& whole);
