// SPDX-License-Identifier: MIT
#include "ui/SiftwellView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "ui/ColorCellDelegate.h"
#include "ui/CommentListModel.h"
#include "ui/ListCopy.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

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
    // Tab leaves the list (for the query controls) instead of walking its cells.
    setTabKeyNavigation(false);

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
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (column != static_cast<int>(ListColumn::Message)) FitTextColumn();
    });
    // The logical index is the column's own, wherever the user has dragged it.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { m_doc.SortResults(column); });

    OnCommand(ID_SELECT_DESELECT, [this](int) { OnSelectDeselect(); });
    OnCommand(ID_TICK_ROWS, [this](int) { SetSelectedTicked(true); });
    OnCommand(ID_UNTICK_ROWS, [this](int) { SetSelectedTicked(false); });
    OnCommand(ID_EDIT_COPY, [this](int) { CopySelection(); });
    OnCommand(ID_FILTER_ON_TEXT, [this](int) { FilterOnCurrentText(); });
    for (int column = 0; column < CCommentListModel::ColumnCount; ++column)
        OnCommand(ID_SORT_BY_COLUMN_FIRST + column,
                  [this, column](int) { m_doc.SortResults(column); });
    m_doc.AddView(this);
}

CSiftwellView::~CSiftwellView() { m_doc.RemoveView(this); }

void CSiftwellView::OnUpdate(CViewBase*, long hint, void*) {
    // Only ticks changed: the rows, the selection and the scroll position stay.
    if (hint == CSiftwellDoc::kHintTicks && m_Rows == m_doc.m_Results) {
        m_pModel->TicksChanged();
        return;
    }
    m_pModel->BeginRefresh();
    m_Rows = m_doc.m_Results;
    m_pModel->EndRefresh();
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void CSiftwellView::FitTextColumn() {
    QHeaderView* header = horizontalHeader();
    const int text = static_cast<int>(ListColumn::Message);
    int others = 0;
    for (int column = 0; column < CCommentListModel::ColumnCount; ++column)
        if (column != text && !header->isSectionHidden(column))
            others += header->sectionSize(column);
    const int width = std::max(CCommentListModel::ColumnWidth(text), viewport()->width() - others);
    if (header->sectionSize(text) != width) header->resizeSection(text, width);
}

void CSiftwellView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const bool inView = visualRect(index).intersects(viewport()->rect());
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (inView) horizontalScrollBar()->setValue(sideways);
}

void CSiftwellView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitTextColumn();
}

std::vector<int> CSiftwellView::SelectedRows() const {
    // Read from the selection's ranges: a list of a million selected indexes would cost more
    // than the ticks themselves.
    const int count = m_pModel->rowCount();
    std::vector<char> selected(static_cast<size_t>(count), 0);
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        const bool wholeRows = range.left() == 0 && range.right() == m_pModel->columnCount() - 1;
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < count; ++row)
            if (!selected[row] && (wholeRows || selectionModel()->isRowSelected(row)))
                selected[row] = 1;
    }
    std::vector<int> rows;
    for (int row = 0; row < count; ++row)
        if (selected[row]) rows.push_back(row);
    return rows;
}

void CSiftwellView::OnSelectDeselect() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    const bool first = m_pModel->IsRowTicked(rows.front());
    const bool same = std::all_of(rows.begin(), rows.end(),
                                  [&](int row) { return m_pModel->IsRowTicked(row) == first; });
    m_pModel->SetRowsTicked(rows, same ? !first : false);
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

void CSiftwellView::SetSelectedTicked(bool ticked) {
    m_pModel->SetRowsTicked(SelectedRows(), ticked);
}

void CSiftwellView::CopySelection() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(
        CListCopy::RowsText(*m_pModel, *horizontalHeader(), rows));
}

void CSiftwellView::FilterOnCurrentText() {
    const int record = m_pModel->RecordOfRow(currentIndex().row());
    if (record < 0) return;
    // A copy: the query refreshes the list, and the record stays, but the text is the value.
    const CString text = m_doc.m_AllSubs[static_cast<size_t>(record)].message;
    m_doc.RunQuery(QueryCondition::Contains, text, true);
}

QString CSiftwellView::CutShortText(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    if (needed <= columnWidth(index.column())) return {};
    return index.data().toString();
}

QString CSiftwellView::NoMatchText() { return UiText(u"没有符合条件的弹幕"); }

QString CSiftwellView::EmptyText() const {
    return m_Rows.empty() && !m_doc.m_AllSubs.empty() ? NoMatchText() : QString();
}

void CSiftwellView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QString text = EmptyText();
    if (text.isEmpty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QRect area = viewport()->rect().adjusted(8, 2 * fontMetrics().height(), -8, 0);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

bool CSiftwellView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = CutShortText(index);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), PlainToolTip(text), viewport(), visualRect(index));
    return true;
}
