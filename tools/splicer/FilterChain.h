// SPDX-License-Identifier: MIT
// The chain of filter and ass as the steps to run: the command line's steps in order, each
// rule file read and its rules put in its place.
#pragma once

#include <vector>

#include "document/QueryStep.h"
#include "document/StepFilter.h"
#include "tools/splicer/CommandLine.h"
#include "tools/splicer/Console.h"

// Fills steps, and filters with each step made ready, and returns kExitSuccess; a rule file
// that cannot be read gives kExitFileError, one with a bad line kExitUsageError, and a step
// that cannot be made ready kExitUsageError, each after its message on the console. Every
// value was checked with the command line or the rule file, so nothing is refused after this.
int ReadFilterChain(const CommandLine& line, Console& console, std::vector<QueryStep>& steps,
                    std::vector<StepFilter>& filters);
