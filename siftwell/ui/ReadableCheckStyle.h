// SPDX-License-Identifier: MIT
// A style that draws the check boxes of selected list rows itself: some styles draw the mark
// of a selected row in colours that vanish on the box (the classic grey look's white on
// white). Everything else is the base style's.
#pragma once

#include <QProxyStyle>

class CReadableCheckStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of base, as QProxyStyle does.
    explicit CReadableCheckStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
