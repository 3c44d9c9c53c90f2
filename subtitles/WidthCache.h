// Remembers the advances a measure gave, per code point and font size, so that each is asked
// for once: the layout measures every comment, and comments repeat few characters.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "subtitles/TextMeasure.h"

class WidthCache {
public:
    // Asks measure, which must outlive the cache.
    explicit WidthCache(TextMeasure& measure) : m_measure(measure) {}

    // The advance of codePoint at sizePx, as the measure gives it.
    double Advance(char32_t codePoint, int sizePx) {
        Size& size = SizeOf(sizePx);
        if (codePoint < 0x10000) {
            float& width = size.plane0[codePoint];
            if (width < 0) width = static_cast<float>(m_measure.Advance(codePoint, sizePx));
            return width;
        }
        return OtherPlane(size, codePoint);
    }

private:
    // The widths of one size: the Basic Multilingual Plane in a table (below 0: not asked
    // yet), the other planes in a map.
    struct Size {
        int sizePx = 0;
        std::vector<float> plane0;
        std::unordered_map<char32_t, float> others;
    };

    Size& SizeOf(int sizePx) {
        if (m_last < m_sizes.size() && m_sizes[m_last].sizePx == sizePx) return m_sizes[m_last];
        return Find(sizePx);
    }
    Size& Find(int sizePx);
    double OtherPlane(Size& size, char32_t codePoint);

    TextMeasure& m_measure;
    std::vector<Size> m_sizes;
    std::size_t m_last = 0;
};
