// SPDX-License-Identifier: MIT
// Where the layout gets the widths of characters from: real font metrics, or a fixed width
// in tests.
#pragma once

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The horizontal advance of codePoint at a font size of sizePx pixels, in pixels, without
    // letter spacing. Never below 0.
    virtual double Advance(char32_t codePoint, int sizePx) = 0;
};
