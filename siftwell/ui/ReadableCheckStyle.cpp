// SPDX-License-Identifier: MIT
#include "ui/ReadableCheckStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

#include "ui/Contrast.h"

CReadableCheckStyle::CReadableCheckStyle(QStyle* base) : QProxyStyle(base) {}

void CReadableCheckStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorItemViewItemCheck || !(option->state & State_Selected)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The box of a selected row: the list's own face with a mark that stands out from it,
    // whatever the selection's colours are.
    const QColor face = option->palette.color(QPalette::Base);
    const QColor ink = Contrast::Opposite(face);
    const int side = std::min({option->rect.width(), option->rect.height(), 13});
    QRect box(0, 0, side, side);
    box.moveCenter(option->rect.center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(box, face);
    painter->setPen(ink);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (option->state & State_On) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(ink, 2));
        const QRectF in = QRectF(box).adjusted(3, 3, -3, -3);
        const QPointF mark[] = {{in.left(), in.center().y()},
                                {in.left() + in.width() * 0.4, in.bottom()},
                                {in.right(), in.top()}};
        painter->drawPolyline(mark, 3);
    } else if (option->state & State_NoChange) {
        painter->fillRect(box.adjusted(3, 3, -3, -3), ink);
    }
    painter->restore();
}
