// SPDX-License-Identifier: MIT
#include "ui/CommentListModel.h"

#include <QColor>
#include <QDateTime>

#include "document/SiftwellDoc.h"
#include "messages/Translate.h"
#include "platform/WideNumber.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

namespace {

struct ColumnRes {
    const char16_t* title;
    int width;
    Qt::Alignment alignment;
};

const ColumnRes kColumns[CCommentListModel::ColumnCount] = {
    {N_(u"序号"), 80, Qt::AlignRight},      {N_(u"开始时间"), 80, Qt::AlignRight},
    {N_(u"字幕"), 430, Qt::AlignLeft},      {N_(u"字幕颜色"), 100, Qt::AlignRight},
    {N_(u"字幕字号"), 80, Qt::AlignRight},  {N_(u"字幕模式"), 80, Qt::AlignRight},
    {N_(u"评论时间"), 160, Qt::AlignRight},
};

int ColorValue(const SubItem& sub) { return WideToLong(sub.style.color.GetString(), nullptr, 10); }

// times as shown: seconds since 1970 as the local "yyyy-MM-dd HH:mm:ss", any other text as
// it is. At most 11 digits, up to the year 5138.
QString PostingTimeText(const CString& times) {
    const QString text = ToQString(times);
    if (text.isEmpty() || text.size() > 11) return text;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return text;
    return QDateTime::fromSecsSinceEpoch(text.toLongLong())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

CCommentListModel::CCommentListModel(CSiftwellDoc& doc, const std::vector<int>& rows,
                                     QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_rows(rows) {}

int CCommentListModel::RecordOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return -1;
    const int record = m_rows[static_cast<size_t>(row)];
    if (record < 0 || record >= static_cast<int>(m_doc.m_AllSubs.size())) return -1;
    return record;
}

bool CCommentListModel::IsRowTicked(int row) const {
    const int record = RecordOfRow(row);
    return record >= 0 && m_doc.m_AllSubs[static_cast<size_t>(record)].ticked != 0;
}

void CCommentListModel::SetRowTicked(int row, bool ticked) {
    const int record = RecordOfRow(row);
    if (record < 0) return;
    m_doc.SetTicked(record, ticked ? 1 : 0);
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CCommentListModel::SetRowsTicked(const std::vector<int>& rows, bool ticked) {
    if (rows.empty()) return;
    for (int row : rows) {
        const int record = RecordOfRow(row);
        if (record >= 0) m_doc.SetTicked(record, ticked ? 1 : 0);
    }
    emit dataChanged(index(rows.front(), 0), index(rows.back(), 0), {Qt::CheckStateRole});
}

void CCommentListModel::TicksChanged() {
    if (m_rows.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int CCommentListModel::ColumnWidth(int column) { return kColumns[column].width; }

int CCommentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CCommentListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString CCommentListModel::CellText(int record, int column) const {
    const SubItem& sub = m_doc.m_AllSubs[static_cast<size_t>(record)];
    switch (static_cast<ListColumn>(column)) {
        case ListColumn::Index:
            return QString::number(record);
        case ListColumn::PlayTime:
            return ToQString(sub.playTime);
        case ListColumn::Message:
            return ToQString(sub.message);
        case ListColumn::Color:
            return QStringLiteral("\u2588\u2588%1\u2588\u2588").arg(ColorText(record));
        case ListColumn::FontSize:
            return ToQString(sub.style.fontsize);
        case ListColumn::Mode:
            return ToQString(sub.style.mode);
        case ListColumn::Times:
            break;
    }
    return PostingTimeText(sub.times);
}

QString CCommentListModel::ColorText(int record) const {
    // All hexadecimal digits of the value: a negative one shows as eight.
    return QString::asprintf(
        "#%06X", static_cast<unsigned>(ColorValue(m_doc.m_AllSubs[static_cast<size_t>(record)])));
}

QVariant CCommentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int record = RecordOfRow(index.row());
    if (record < 0) return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return CellText(record, column);
        case CopyTextRole:
            return column == ColorColumn ? ColorText(record) : CellText(record, column);
        case Qt::TextAlignmentRole:
            return int(kColumns[column].alignment | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            if (column != static_cast<int>(ListColumn::Index)) return {};
            return m_doc.m_AllSubs[static_cast<size_t>(record)].ticked ? Qt::Checked
                                                                       : Qt::Unchecked;
        case CommentColorRole: {
            if (column != ColorColumn) return {};
            const int c = ColorValue(m_doc.m_AllSubs[static_cast<size_t>(record)]);
            return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        }
        default:
            return {};
    }
}

QVariant CCommentListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return UiText(kColumns[section].title);
    if (role == Qt::TextAlignmentRole) return int(kColumns[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags CCommentListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == static_cast<int>(ListColumn::Index)) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool CCommentListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != static_cast<int>(ListColumn::Index) ||
        role != Qt::CheckStateRole)
        return false;
    if (RecordOfRow(index.row()) < 0) return false;
    SetRowTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}
