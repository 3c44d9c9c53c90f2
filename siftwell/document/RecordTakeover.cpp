#include "document/RecordTakeover.h"

#include <utility>

#include "document/FixedText.h"
#include "platform/WideNumber.h"
#include "splicer/SplicerFormats.h"

void TakeRecord(SubItem& into, ZobexSubEx& sub, CompactExtra* extra, SplicerFormat format) {
    static_cast<ZobexSubEx&>(into) = std::move(sub);
    into.ticked = 1;
    if (SplicerRecordsOf(format) == SplicerFormat::Niconico) {
        into.style.color = IntegerText(WideToLong(into.style.color.GetString(), nullptr, 16));
        into.playTime = FixedText(WideToInt(into.playTime.GetString()) / 100.0, 1);
    }
    if (!extra) return;
    into.compactRest = std::move(extra->rest);
    if (!extra->attributes.IsEmpty())
        into.compactRest.str().append(1, u'\0').append(extra->attributes.str());
}

CString ShiftedPlayTime(const CString& playTime, double offset) {
    return FixedText(WideToDouble(playTime.GetString()) + offset, 2);
}
