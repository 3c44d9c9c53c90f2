// SPDX-License-Identifier: MIT
#include "document/RecordTakeover.h"
#include "messages/Translate.h"
#include "platform/WideNumber.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/StreamedCommand.h"

int RunShift(const CommandLine& line, Console& console) {
    // The number is read as the time-shift dialog reads its box.
    const double offset = WideToDouble(line.operands[1].GetString());
    const PlayTimeShift shift(offset);
    return RunStreamed(
        line, console,
        [shift](SubItem& sub) {
            sub.playTime = shift.Apply(sub.playTime);
            return StepOutcome::Keep;
        },
        [offset](CSiftwellDoc& doc) { doc.ShiftSubs(offset); });
}
