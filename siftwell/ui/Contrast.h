// SPDX-License-Identifier: MIT
// Contrast between colours as the web's accessibility guidelines measure it (WCAG 2):
// 1 for equal colours, 21 for black on white; 3 is the least for text that is large or bold
// and for parts of pictures that must be seen.
#pragma once

#include <QColor>

namespace Contrast {

// The least ratio the looks keep for check marks, coloured texts, icons and links.
constexpr double Least = 3.0;

// The relative luminance of colour, 0 (black) to 1 (white); alpha is ignored.
double Luminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05) of the two luminances.
double Ratio(const QColor& a, const QColor& b);
// Black or white, whichever stands out more from colour.
QColor Opposite(const QColor& colour);

}  // namespace Contrast
