// SPDX-License-Identifier: MIT
// The texts that --help prints.
#pragma once

#include <optional>
#include <string>

#include "tools/splicer/CommandLine.h"

// The help of the command, or of the whole tool when there is none; UTF-8, ends in a newline.
std::string HelpText(std::optional<Command> command);
