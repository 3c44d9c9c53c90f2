// SPDX-License-Identifier: MIT
// The small drop-down button after a toolbar's last item: its menu offers the toolbar
// customisation command.
#pragma once

#include <QWidgetAction>

class CToolBarCustomizeButton : public QWidgetAction {
    Q_OBJECT
public:
    // A button whose menu holds customize; parent is the toolbar that shows it.
    CToolBarCustomizeButton(QAction* customize, QObject* parent);

    // The menu that the button drops down.
    QMenu* Menu() const { return m_pMenu; }

private:
    QMenu* m_pMenu;
};
