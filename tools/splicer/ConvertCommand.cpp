// SPDX-License-Identifier: MIT
#include "tools/splicer/Commands.h"
#include "tools/splicer/StreamedCommand.h"

int RunConvert(const CommandLine& line, Console& console) {
    return RunStreamed(line, console, CommentPipeline::Step(), [](CSiftwellDoc&) {});
}
