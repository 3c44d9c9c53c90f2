// SPDX-License-Identifier: MIT
// The comment list: one row per entry of the document's result list, seven columns, a check
// box per row that is the record's tick, and column headers that sort when clicked. It copies
// rows, ticks and unticks the selection, filters on a row's text and sorts by command.
#pragma once

#include <QTableView>
#include <vector>

#include "document/CommandTarget.h"
#include "document/ViewBase.h"

class CSiftwellDoc;
class CCommentListModel;

class CSiftwellView : public QTableView, public CViewBase, public CCommandTarget {
    Q_OBJECT
public:
    // The list's background and text colours.
    static const QColor ListBackground;
    static const QColor ListText;

    // A list over doc's records, empty until the first refresh; registers with doc as a
    // view and handles Select/DeSelect (32785).
    explicit CSiftwellView(CSiftwellDoc& doc, QWidget* parent = nullptr);
    ~CSiftwellView() override;

    // The text shown in the empty list when the document holds comments but no row matches,
    // in the language of the interface.
    static QString NoMatchText();

    // Rebuilds the list from the document's result list; the arguments are ignored. Keeps
    // neither the selection nor the scroll position, and writes nothing back.
    void OnUpdate(CViewBase* sender, long hint, void* hintObject) override;
    // Select/DeSelect: the selected rows all get the opposite of the first one's tick when
    // their ticks agree, else all are unticked; nothing without a selection.
    void OnSelectDeselect();

    // Sets the tick of every selected row; nothing without a selection.
    void SetSelectedTicked(bool ticked);
    // Command 57634: puts the selected rows on the clipboard as CListCopy writes them;
    // nothing without a selection.
    void CopySelection();
    // Narrows the results to the comments that contain the current row's text, as Continue
    // Query with condition 0 ("内容包含"); nothing without a current row.
    void FilterOnCurrentText();
    // The whole text of the cell at index when the column is too narrow to show it; empty
    // when it fits or for an invalid index.
    QString CutShortText(const QModelIndex& index) const;
    // NoMatchText() while the list shows it, else the empty text.
    QString EmptyText() const;

    // Gives the text column the width the other columns leave free in the list, and at least
    // its own width; called on every change of the list's width or of another column's.
    void FitTextColumn();
    // Scrolls vertically to show index; sideways only when no part of its cell is in view, so
    // that a click on a long text keeps the first columns (and the check boxes) where they are.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The table model the list shows.
    CCommentListModel* Model() const { return m_pModel; }

    // Copy of the document's m_Results at the last refresh: the record index of each row.
    std::vector<int> m_Rows;

protected:
    // Draws NoMatchText() in an empty list over a document that holds comments.
    void paintEvent(QPaintEvent* event) override;
    // A tooltip over a cut-short cell shows its whole text.
    bool viewportEvent(QEvent* event) override;
    // Space toggles the tick of the current row (the focused one), like a click on its box.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<int> SelectedRows() const;

    CSiftwellDoc& m_doc;
    CCommentListModel* m_pModel;
};
