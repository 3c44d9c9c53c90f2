// SPDX-License-Identifier: MIT
// Converts a dialog template's dialog units to pixels for a font: horizontally a quarter of
// the font's average character width, vertically an eighth of its line height (with Chinese).
#pragma once

#include <QFont>
#include <QRect>

class DialogUnits {
public:
    // Units for font; the average width is that of the 52 Latin letters, as templates assume.
    explicit DialogUnits(const QFont& font);

    // The pixel rectangle of a template rectangle (x, y, width, height in dialog units).
    QRect ToPixels(int x, int y, int width, int height) const;
    // The pixel size of a template size.
    QSize ToPixels(int width, int height) const;

private:
    double m_baseX;
    double m_baseY;
};
