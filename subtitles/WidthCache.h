// SPDX-License-Identifier: MIT
// Remembers the advances a measure gave, per code point and font size, so that each is asked
// for once: the layout measures every comment, and comments repeat few characters.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "subtitles/TextMeasure.h"

class WidthCache {
public:
    // Asks measure, which must outlive the cache.
    explicit WidthCache(TextMeasure& measure) : m_measure(measure) {}

    // The advance of codePoint at sizePx, as the measure gives it.
    double Advance(char32_t codePoint, int sizePx) {
        Size& size = SizeOf(sizePx);
        if (codePoint < 0x10000) {
            const std::unique_ptr<float[]>& page = size.pages[codePoint >> 8];
            float& width = (page ? page : NewPage(size, codePoint >> 8))[codePoint & 0xFF];
            if (width < 0) width = static_cast<float>(m_measure.Advance(codePoint, sizePx));
            return width;
        }
        return OtherPlane(size, codePoint);
    }

private:
    // The widths of one size: the Basic Multilingual Plane in pages of 256 code points, each
    // made when one of its characters is first asked for (below 0: not asked yet), so that a
    // file with many sizes costs little; the other planes in a map.
    struct Size {
        int sizePx = 0;
        std::array<std::unique_ptr<float[]>, 256> pages;
        std::unordered_map<char32_t, float> others;
    };

    Size& SizeOf(int sizePx) {
        if (m_last && m_last->sizePx == sizePx) return *m_last;
        return Find(sizePx);
    }
    Size& Find(int sizePx);
    static const std::unique_ptr<float[]>& NewPage(Size& size, char32_t page);
    double OtherPlane(Size& size, char32_t codePoint);

    TextMeasure& m_measure;
    std::unordered_map<int, Size> m_sizes;
    Size* m_last = nullptr;
};
