// SPDX-License-Identifier: MIT
// The text the comment list puts on the clipboard: the column titles, then one line per row,
// the cells (their CCommentListModel::CopyTextRole texts) separated by tabs, in the columns'
// visual order.
#pragma once

#include <QString>
#include <vector>

class QAbstractItemModel;
class QHeaderView;

class CListCopy {
public:
    // The titles line and the lines of rows (in the order given) of model, with the columns
    // that header shows, left to right. A cell holding a tab, a line break or a double quote
    // is put in double quotes with its quotes doubled, so that spreadsheets read it as one
    // cell. No rows: the empty text.
    static QString RowsText(const QAbstractItemModel& model, const QHeaderView& header,
                            const std::vector<int>& rows);
};
