// SPDX-License-Identifier: MIT
#include "ui/DialogUnits.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    m_baseX = metrics.horizontalAdvance(
                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
              52.0;
    // A line that mixes Latin and Chinese is taller than the Latin font alone: Chinese glyphs
    // come from a fallback font. The templates' heights must hold such lines.
    QTextLayout layout(QStringLiteral("Ag\u5B57"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    m_baseY = std::max(metrics.height(), line.height());
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {QPoint(int(std::lround(x * m_baseX / 4)), int(std::lround(y * m_baseY / 8))),
            ToPixels(width, height)};
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return {int(std::lround(width * m_baseX / 4)), int(std::lround(height * m_baseY / 8))};
}
