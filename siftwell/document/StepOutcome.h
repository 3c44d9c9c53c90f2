// SPDX-License-Identifier: MIT
// What one step of a one-pass run does with the comment at hand.
#pragma once

enum class StepOutcome {
    // The comment goes on: to the next step, and after the last to the output.
    Keep,
    // The comment is left out.
    Drop,
    // One pass cannot give the result the document gives: the run stops, and the caller
    // loads the file whole instead.
    NeedsWholeFile,
};
