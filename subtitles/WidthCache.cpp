#include "subtitles/WidthCache.h"

WidthCache::Size& WidthCache::Find(int sizePx) {
    for (m_last = 0; m_last < m_sizes.size(); ++m_last)
        if (m_sizes[m_last].sizePx == sizePx) return m_sizes[m_last];
    m_sizes.emplace_back();
    m_sizes.back().sizePx = sizePx;
    m_sizes.back().plane0.assign(0x10000, -1.0f);
    return m_sizes.back();
}

double WidthCache::OtherPlane(Size& size, char32_t codePoint) {
    const auto found = size.others.find(codePoint);
    if (found != size.others.end()) return found->second;
    const double width = m_measure.Advance(codePoint, size.sizePx);
    size.others.emplace(codePoint, static_cast<float>(width));
    return width;
}
