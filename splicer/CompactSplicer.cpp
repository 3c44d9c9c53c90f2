// SPDX-License-Identifier: MIT
#include <array>
#include <string_view>

#include "splicer/Splicer.h"

CCompactSplicer::CCompactSplicer() = default;
CCompactSplicer::CCompactSplicer(const CCompactSplicer& other) = default;
CCompactSplicer& CCompactSplicer::operator=(const CCompactSplicer& other) = default;
CCompactSplicer::~CCompactSplicer() = default;

long CCompactSplicer::OpenSourceXml(CString path) {
    return OpenXml(std::move(path), nullptr, SplicerReadOptions());
}

long CCompactSplicer::OpenSourceXml(CString path, SplicerReadResult& result,
                                    const SplicerReadOptions& options) {
    return OpenXml(std::move(path), &result, options);
}

void CCompactSplicer::InsertSub(ZobexSubEx sub) { InsertSub(std::move(sub), CompactExtra{}); }

void CCompactSplicer::InsertSub(ZobexSubEx sub, CompactExtra extra) {
    // Extras missing before this record get the default, so that this one lands beside it.
    m_SourceExtras.resize(m_SourceSubs.size());
    m_SourceSubs.push_back(std::move(sub));
    m_SourceExtras.push_back(std::move(extra));
}

CString CCompactSplicer::NiconicoSizeInPixels(const CString& fontsize) {
    struct Size {
        std::u16string_view niconico;
        const char16_t* pixels;
    };
    constexpr std::array<Size, 3> kSizes{{{u"1", u"18"}, {u"2", u"25"}, {u"3", u"36"}}};
    for (const Size& size : kSizes) {
        if (fontsize.str() == size.niconico) return size.pixels;
    }
    return fontsize;
}
