// SPDX-License-Identifier: MIT
#include "document/CompactRecord.h"

#include <algorithm>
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
    if (!SplicerKeepsExtras(from)) return CompactExtra{};
    const std::u16string& packed = rest.str();
    const std::size_t nul = packed.find(u'\0');
    // A record read like another format's keeps only its attributes: its p is the default's.
    const bool ownRest = SplicerRecordsOf(from) == SplicerFormat::Compact;
    if (nul == std::u16string::npos) return ownRest ? CompactExtra{rest} : CompactExtra{};
    return CompactExtra{ownRest ? CString(packed.substr(0, nul)) : CompactExtra().rest,
                        CString(packed.substr(nul + 1))};
}

void PlaceHeads(std::vector<CompactHead>& heads, std::size_t firstPosition,
                const std::vector<std::size_t>& written) {
    for (CompactHead& head : heads) {
        const auto before =
            std::lower_bound(written.begin(), written.end(), head.commentsBefore) - written.begin();
        head.commentsBefore = firstPosition + static_cast<std::size_t>(before);
    }
}
