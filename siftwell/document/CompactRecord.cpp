#include "document/CompactRecord.h"

#include <utility>

void AppendAsCompact(CCompactSplicer& out, const ZobexSubEx& sub, SplicerFormat from,
                     const CString& rest) {
    if (from == SplicerFormat::Compact) {
        out.InsertSub(sub, CompactExtra{rest});
    } else if (from == SplicerFormat::Niconico) {
        ZobexSubEx pixels = sub;
        pixels.style.fontsize = CCompactSplicer::NiconicoSizeInPixels(sub.style.fontsize);
        out.InsertSub(std::move(pixels));
    } else {
        out.InsertSub(sub);
    }
}
