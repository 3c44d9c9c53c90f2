// SPDX-License-Identifier: MIT
// What the main window adds around the comment list: the counts pane following the list, the
// modified mark in the caption and the rows' context menu.
#include <QAction>

#include "document/SiftwellDoc.h"
#include "res/MenuResource.h"
#include "ui/CommentListModel.h"
#include "ui/CountsPane.h"
#include "ui/MainFrame.h"
#include "ui/SiftwellView.h"

void CMainFrame::SetUpList() {
    // A refresh counts at once; tick changes come row by row and are counted once they end.
    connect(m_pView->Model(), &QAbstractItemModel::modelReset, this, [this] {
        m_pCounts->Recount();
        ShowModifiedMark();
    });
    connect(m_pView->Model(), &QAbstractItemModel::dataChanged, this, [this] {
        m_pCounts->RecountLater();
        ShowModifiedMark();
    });

    m_pView->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const MenuItemRes& item : RowMenuResource()) {
        if (item.id != 0) {
            m_pView->addAction(m_Actions[item.id]);
            continue;
        }
        auto* separator = new QAction(m_pView);
        separator->setSeparator(true);
        m_pView->addAction(separator);
    }
}

// Setting the mark sets the window title again, which a window manager may take its time over:
// only a change of the mark does it.
void CMainFrame::ShowModifiedMark() {
    if (isWindowModified() != m_doc.IsModified()) setWindowModified(m_doc.IsModified());
}
