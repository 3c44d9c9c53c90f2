// SPDX-License-Identifier: MIT
// The table model of the comment list: row i shows the record of the document's m_AllSubs
// whose index is entry i of the view's m_Rows, in the seven columns of the list.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "document/ListColumn.h"

class CSiftwellDoc;

class CCommentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The colour cell's drawing colour (a QColor from the low 24 bits of style.color).
    static constexpr int CommentColorRole = Qt::UserRole + 1;
    // The cell's text for the clipboard: the shown text, the colour as "#RRGGBB" only.
    static constexpr int CopyTextRole = Qt::UserRole + 2;
    // The number of columns and the colour column (see ListColumn).
    static constexpr int ColumnCount = kListColumnCount;
    static constexpr int ColorColumn = static_cast<int>(ListColumn::Color);

    // A model over doc's records in the order of rows; neither is owned and both must
    // outlive the model.
    CCommentListModel(CSiftwellDoc& doc, const std::vector<int>& rows, QObject* parent = nullptr);

    // Call before and after the rows (or the records) are replaced: views drop all rows.
    void BeginRefresh() { beginResetModel(); }
    void EndRefresh() { endResetModel(); }
    // The record index that row shows; -1 for a row outside the list or a record that does
    // not exist.
    int RecordOfRow(int row) const;
    // Whether the record of row is ticked; false for an invalid row.
    bool IsRowTicked(int row) const;
    // Stores the tick of row's record in the document and shows it; ignored for an invalid
    // row.
    void SetRowTicked(int row, bool ticked);
    // The same for every row of rows (ascending) as one change: views hear of it once, however
    // many rows there are. Invalid rows are ignored; nothing for no rows.
    void SetRowsTicked(const std::vector<int>& rows, bool ticked);
    // Tells the views that the ticks of the records may have changed (the rows did not).
    void TicksChanged();

    // The column's width in pixels and its title, as the list creates them.
    static int ColumnWidth(int column);

    // One row per entry of the rows; none under a valid parent.
    int rowCount(const QModelIndex& parent = {}) const override;
    // Seven columns; none under a valid parent.
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell text, its alignment, the tick (column 0), the comment's colour (column 3) and
    // the text to copy; nothing for a row whose record does not exist. A posting time that is
    // a number of seconds since 1970 (as compact and Niconico files store it) shows as the
    // local date and time; the record keeps its text.
    QVariant data(const QModelIndex& index, int role) const override;
    // The column titles and their alignments.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Every cell selectable; column 0 also checkable by the user.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A check state for column 0 ticks or unticks the row's record; anything else is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString CellText(int record, int column) const;
    QString ColorText(int record) const;

    CSiftwellDoc& m_doc;
    const std::vector<int>& m_rows;
};
