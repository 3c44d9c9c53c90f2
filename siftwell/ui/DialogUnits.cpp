#include "ui/DialogUnits.h"

#include <QFontMetricsF>
#include <cmath>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    m_baseX = metrics.horizontalAdvance(
                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
              52.0;
    m_baseY = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {QPoint(int(std::lround(x * m_baseX / 4)), int(std::lround(y * m_baseY / 8))),
            ToPixels(width, height)};
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return {int(std::lround(width * m_baseX / 4)), int(std::lround(height * m_baseY / 8))};
}
