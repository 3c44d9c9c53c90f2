// The chain of filter and ass as the steps to run: the command line's steps in order, each
// rule file read and its rules put in its place.
#pragma once

#include <vector>

#include "document/QueryStep.h"
#include "tools/splicer/CommandLine.h"
#include "tools/splicer/Console.h"

// Fills steps and returns kExitSuccess; a rule file that cannot be read gives kExitFileError,
// one with a bad line kExitUsageError, each after its message on the console.
int ReadFilterChain(const CommandLine& line, Console& console, std::vector<QueryStep>& steps);
