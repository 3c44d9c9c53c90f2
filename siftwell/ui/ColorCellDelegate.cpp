#include "ui/ColorCellDelegate.h"

#include <QPainter>

#include "ui/CommentListModel.h"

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
        painter->setPen(color.value<QColor>());
        const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
        painter->drawText(textRect, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
    painter->restore();
}
