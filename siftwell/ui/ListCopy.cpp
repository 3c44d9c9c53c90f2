// SPDX-License-Identifier: MIT
#include "ui/ListCopy.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>

#include "ui/CommentListModel.h"

namespace {

QString Field(QString text) {
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('"')))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

QString CListCopy::RowsText(const QAbstractItemModel& model, const QHeaderView& header,
                            const std::vector<int>& rows) {
    if (rows.empty()) return {};
    std::vector<int> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical)) columns.push_back(logical);
    }
    auto line = [&](auto cell) {
        QStringList fields;
        for (int column : columns) fields << Field(cell(column));
        return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text = line([&](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    });
    for (int row : rows)
        text += line([&](int column) {
            return model.index(row, column).data(CCommentListModel::CopyTextRole).toString();
        });
    return text;
}
