// SPDX-License-Identifier: MIT
// A measure in which every character is as wide as the font size: widths the tests can
// work out by hand.
#pragma once

#include "subtitles/TextMeasure.h"

class FixedWidthMeasure : public TextMeasure {
public:
    double Advance(char32_t, int sizePx) override { return sizePx; }
};
