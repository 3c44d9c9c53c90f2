// SPDX-License-Identifier: MIT
#include "subtitles/WidthCache.h"

#include <algorithm>

WidthCache::Size& WidthCache::Find(int sizePx) {
    Size& size = m_sizes[sizePx];
    size.sizePx = sizePx;
    m_last = &size;
    return size;
}

const std::unique_ptr<float[]>& WidthCache::NewPage(Size& size, char32_t page) {
    std::unique_ptr<float[]>& made = size.pages[page];
    made = std::make_unique<float[]>(256);
    std::fill(made.get(), made.get() + 256, -1.0f);
    return made;
}

double WidthCache::OtherPlane(Size& size, char32_t codePoint) {
    const auto found = size.others.find(codePoint);
    if (found != size.others.end()) return found->second;
    const double width = m_measure.Advance(codePoint, size.sizePx);
    size.others.emplace(codePoint, static_cast<float>(width));
    return width;
}
