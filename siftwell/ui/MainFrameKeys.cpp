// SPDX-License-Identifier: MIT
// The main window's keyboard paths: Ctrl+F to the value box, Tab round the list and the query
// controls, and the View > Sort By commands named after the columns.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "ui/CommandText.h"
#include "ui/CommentListModel.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/QueryComboButton.h"
#include "ui/SiftwellView.h"
#include "ui/ToolBarEditBoxButton.h"

void CMainFrame::SetUpKeys() {
    OnCommand(ID_EDIT_FIND, [this](int) { OnFindValue(); });
    for (int column = 0; column < CCommentListModel::ColumnCount; ++column) {
        const QString title =
            m_pView->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        SetCommandText(*m_Actions[ID_SORT_BY_COLUMN_FIRST + column],
                       QStringLiteral("&%1 %2").arg(column + 1).arg(title));
    }
}

void CMainFrame::OnFindValue() {
    auto* value =
        qobject_cast<CToolBarEditBoxButton*>(m_wndToolBar->FindButton(ID_QUERY_VALUE_EDIT));
    if (!value) return;
    if (m_wndToolBar->isHidden()) m_wndToolBar->show();
    value->Edit()->setFocus(Qt::ShortcutFocusReason);
    value->Edit()->selectAll();
}

bool CMainFrame::focusNextPrevChild(bool next) {
    // The ring in Tab order: the list, then the query controls the standard toolbar holds.
    QList<QWidget*> ring{m_pView};
    if (auto* combo =
            qobject_cast<CQueryComboButton*>(m_wndToolBar->FindButton(ID_QUERY_CONDITION_COMBO)))
        ring << combo->Combo();
    if (auto* value =
            qobject_cast<CToolBarEditBoxButton*>(m_wndToolBar->FindButton(ID_QUERY_VALUE_EDIT)))
        ring << value->Edit();
    QWidget* focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < ring.size(); ++i)
        if (focus && (ring[i] == focus || ring[i]->isAncestorOf(focus))) at = i;
    if (at < 0) return QMainWindow::focusNextPrevChild(next);
    for (qsizetype step = 1; step < ring.size(); ++step) {
        QWidget* candidate = ring[(at + (next ? step : ring.size() - step)) % ring.size()];
        if (candidate->isVisible() && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}
