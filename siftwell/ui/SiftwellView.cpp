#include "ui/SiftwellView.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "ui/ColorCellDelegate.h"
#include "ui/CommentListModel.h"

const QColor CSiftwellView::ListBackground(242, 251, 255);
const QColor CSiftwellView::ListText(12, 26, 234);

CSiftwellView::CSiftwellView(CSiftwellDoc& doc, QWidget* parent)
    : QTableView(parent), m_doc(doc), m_pModel(new CCommentListModel(doc, m_Rows, this)) {
    setModel(m_pModel);
    setItemDelegateForColumn(CCommentListModel::ColorColumn, new CColorCellDelegate(this));

    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, ListBackground);
        colours.setColor(group, QPalette::Text, ListText);
    }
    setPalette(colours);

    setShowGrid(true);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Every row the same height, so that a million rows cost nothing until they are shown.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    for (int column = 0; column < CCommentListModel::ColumnCount; ++column)
        header->resizeSection(column, CCommentListModel::ColumnWidth(column));
    // The logical index is the column's own, wherever the user has dragged it.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { m_doc.SortResults(column); });

    OnCommand(ID_SELECT_DESELECT, [this](int) { OnSelectDeselect(); });
    m_doc.AddView(this);
}

CSiftwellView::~CSiftwellView() { m_doc.RemoveView(this); }

void CSiftwellView::OnUpdate(CViewBase*, long, void*) {
    m_pModel->BeginRefresh();
    m_Rows = m_doc.m_Results;
    m_pModel->EndRefresh();
    scrollToTop();
}

void CSiftwellView::OnSelectDeselect() {
    QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(selected.size()));
    for (const QModelIndex& index : selected) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());

    const bool first = m_pModel->IsRowTicked(rows.front());
    const bool same = std::all_of(rows.begin(), rows.end(),
                                  [&](int row) { return m_pModel->IsRowTicked(row) == first; });
    const bool ticked = same ? !first : false;
    for (int row : rows) m_pModel->SetRowTicked(row, ticked);
}

void CSiftwellView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
        event->modifiers() == Qt::NoModifier) {
        const int row = currentIndex().row();
        if (m_pModel->RecordOfRow(row) >= 0)
            m_pModel->SetRowTicked(row, !m_pModel->IsRowTicked(row));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
