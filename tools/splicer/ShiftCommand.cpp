#include "document/RecordTakeover.h"
#include "messages/Translate.h"
#include "platform/WideNumber.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/StreamedCommand.h"

int RunShift(const CommandLine& line, Console& console) {
    // The number is read as the time-shift dialog reads its box.
    const double offset = WideToDouble(line.operands[1].GetString());
    return RunStreamed(
        line, console,
        [offset](SubItem& sub) {
            sub.playTime = ShiftedPlayTime(sub.playTime, offset);
            return StepOutcome::Keep;
        },
        [offset](CSiftwellDoc& doc) { doc.ShiftSubs(offset); });
}
