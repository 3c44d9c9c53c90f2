// SPDX-License-Identifier: MIT
#include "ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

// An sRGB channel (0 to 1) as linear light.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

double Ratio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Opposite(const QColor& colour) {
    return Ratio(colour, Qt::black) >= Ratio(colour, Qt::white) ? QColor(Qt::black)
                                                                : QColor(Qt::white);
}

}  // namespace Contrast
