#include "ui/ColorCellDelegate.h"

#include <QPainter>

#include "ui/CommentListModel.h"
#include "ui/Contrast.h"

void CColorCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant color = index.data(CCommentListModel::CommentColorRole);
    if (!color.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect,
                      option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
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
        const QColor ink = color.value<QColor>();
        const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
        const int flags = int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine);
        // A colour the selection would swallow (blue on navy) is drawn on a plate of its own.
        if (selected &&
            Contrast::Ratio(ink, option.palette.color(QPalette::Highlight)) < Contrast::Least) {
            const QRect plate = painter->fontMetrics().boundingRect(textRect, flags, text);
            // The selection still shows in a margin around it.
            painter->fillRect(plate.adjusted(-1, 0, 1, 0) & option.rect.adjusted(4, 4, -4, -4),
                              Contrast::Opposite(ink));
        }
        painter->setPen(ink);
        painter->drawText(textRect, flags, text);
    }
    painter->restore();
}
