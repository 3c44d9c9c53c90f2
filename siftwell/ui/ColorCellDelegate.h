// SPDX-License-Identifier: MIT
// Paints the colour cells of the comment list: the cell text in the comment's own colour, on
// the list background, or on the highlight colour for a selected row. The block characters
// become swatches of the colour with a border, so that a colour near the background's (white
// is the most common) still shows.
#pragma once

#include <QStyledItemDelegate>

class CColorCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colour of a swatch's border on background: dark on a light one, light on a dark one.
    static QColor SwatchBorder(const QColor& background);

    // Cells without a colour (CommentColorRole) are painted by the base class. The
    // background is the palette's Base colour (Highlight when selected); the text is aligned
    // as the column's header and drawn on one line, vertically centred.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
