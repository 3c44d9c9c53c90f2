// The comment list: one row per entry of the document's result list, seven columns, a check
// box per row that is the record's tick, and column headers that sort when clicked.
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

    // Rebuilds the list from the document's result list; the arguments are ignored. Keeps
    // neither the selection nor the scroll position, and writes nothing back.
    void OnUpdate(CViewBase* sender, long hint, void* hintObject) override;
    // Select/DeSelect: the selected rows all get the opposite of the first one's tick when
    // their ticks agree, else all are unticked; nothing without a selection.
    void OnSelectDeselect();

    // The table model the list shows.
    CCommentListModel* Model() const { return m_pModel; }

    // Copy of the document's m_Results at the last refresh: the record index of each row.
    std::vector<int> m_Rows;

protected:
    // Space toggles the tick of the current row (the focused one), like a click on its box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CSiftwellDoc& m_doc;
    CCommentListModel* m_pModel;
};
