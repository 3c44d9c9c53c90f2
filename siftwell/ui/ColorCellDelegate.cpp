// SPDX-License-Identifier: MIT
#include "ui/ColorCellDelegate.h"

#include <QPainter>
#include <algorithm>

#include "ui/CommentListModel.h"
#include "ui/Contrast.h"

namespace {

// The block character that the colour cell shows the colour with.
constexpr QChar kBlock(0x2588);

}  // namespace

QColor CColorCellDelegate::SwatchBorder(const QColor& background) {
    // Dark on a light background, light on a dark one, so that a swatch in the background's
    // own colour still shows.
    return background.lightnessF() > 0.5 ? QColor(96, 96, 96) : QColor(208, 208, 208);
}

void CColorCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant color = index.data(CCommentListModel::CommentColorRole);
    if (!color.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    painter->save();
    painter->fillRect(option.rect, background);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const Qt::Alignment header = Qt::Alignment::fromInt(
            index.model()
                ->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole)
                .toInt());
        const Qt::Alignment horizontal = header & (Qt::AlignHCenter | Qt::AlignRight)
                                             ? header & (Qt::AlignHCenter | Qt::AlignRight)
                                             : Qt::AlignLeft;
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        const QFontMetrics metrics(option.font);
        const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
        const int width = metrics.horizontalAdvance(text);
        int x = textRect.left();
        if (horizontal & Qt::AlignRight) x = textRect.right() + 1 - width;
        if (horizontal & Qt::AlignHCenter) x = textRect.left() + (textRect.width() - width) / 2;
        // Runs of block characters become swatches with a border; the rest is text, all in
        // the comment's colour.
        const int swatchHeight = std::min(metrics.ascent(), textRect.height() - 2);
        const int swatchTop = textRect.top() + (textRect.height() - swatchHeight) / 2;
        for (qsizetype start = 0; start < text.size();) {
            const bool block = text[start] == kBlock;
            qsizetype end = start;
            while (end < text.size() && (text[end] == kBlock) == block) ++end;
            const QString run = text.mid(start, end - start);
            const int advance = metrics.horizontalAdvance(run);
            if (block) {
                const QRect swatch(x + 1, swatchTop, advance - 2, swatchHeight);
                painter->fillRect(swatch, color.value<QColor>());
                painter->setPen(SwatchBorder(background));
                painter->drawRect(swatch.adjusted(0, 0, -1, -1));
            } else {
                const QColor ink = color.value<QColor>();
                const QRect runRect(x, textRect.top(), advance, textRect.height());
                // A colour the background would swallow (white on white, blue on navy) is
                // drawn on a plate of its own; the background still shows in a margin.
                if (Contrast::Ratio(ink, background) < Contrast::Least)
                    painter->fillRect(
                        runRect.adjusted(-1, 4, 1, -4) & option.rect.adjusted(4, 4, -4, -4),
                        Contrast::Opposite(ink));
                painter->setPen(ink);
                painter->drawText(runRect,
                                  int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), run);
            }
            x += advance;
            start = end;
        }
    }
    painter->restore();
}
