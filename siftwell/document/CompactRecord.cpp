#include "document/CompactRecord.h"

#include <utility>

#include "splicer/SplicerFormats.h"

void AppendAsCompact(CCompactSplicer& out, const ZobexSubEx& sub, SplicerFormat from,
                     const CString& rest) {
    if (SplicerRecordsOf(from) == SplicerFormat::Niconico) {
        ZobexSubEx pixels = sub;
        ToCompactRecord(pixels, from);
        out.InsertSub(std::move(pixels), CompactExtraOf(from, rest));
    } else {
        out.InsertSub(sub, CompactExtraOf(from, rest));
    }
}

void ToCompactRecord(ZobexSubEx& sub, SplicerFormat from) {
    if (SplicerRecordsOf(from) == SplicerFormat::Niconico)
        sub.style.fontsize = CCompactSplicer::NiconicoSizeInPixels(sub.style.fontsize);
}

CompactExtra CompactExtraOf(SplicerFormat from, const CString& rest) {
    return SplicerRecordsOf(from) == SplicerFormat::Compact ? CompactExtra{rest} : CompactExtra{};
}
