// SPDX-License-Identifier: MIT
#include "ui/CustomMFCToolBar.h"

#include <QWidgetAction>

#include "ui/ToolBarCustomizeButton.h"

void CCustomMFCToolBar::LoadToolBar(const std::vector<unsigned>& layout,
                                    const std::function<QAction*(unsigned)>& buttonFor) {
    RemoveAllButtons();
    for (unsigned id : layout) {
        if (id == 0)
            InsertSeparator(-1);
        else
            InsertButton(-1, buttonFor(id));
    }
}

bool CCustomMFCToolBar::ReplaceButton(unsigned id, QAction* button) {
    QAction* old = FindButton(id);
    if (!old) return false;
    insertAction(old, button);
    RemoveButton(old);
    return true;
}

QAction* CCustomMFCToolBar::FindButton(unsigned id) const {
    for (QAction* action : Buttons())
        if (CommandOf(action) == id) return action;
    return nullptr;
}

unsigned CCustomMFCToolBar::CommandOf(const QAction* action) {
    return action->isSeparator() ? 0 : action->data().toUInt();
}

void CCustomMFCToolBar::EnableCustomizeButton(QAction* customize) {
    if (m_pCustomizeButton) {
        removeAction(m_pCustomizeButton);
        delete m_pCustomizeButton;
    }
    m_pCustomizeButton = new CToolBarCustomizeButton(customize, this);
    addAction(m_pCustomizeButton);
}

QList<QAction*> CCustomMFCToolBar::Buttons() const {
    QList<QAction*> items = actions();
    items.removeOne(m_pCustomizeButton);
    return items;
}

void CCustomMFCToolBar::InsertButton(int index, QAction* button) {
    if (actions().contains(button)) removeAction(button);
    const QList<QAction*> items = Buttons();
    QAction* before = index >= 0 && index < items.size() ? items[index] : m_pCustomizeButton;
    // A separator belongs to the toolbar that shows it.
    if (button->isSeparator()) button->setParent(this);
    if (before)
        insertAction(before, button);
    else
        addAction(button);
}

QAction* CCustomMFCToolBar::InsertSeparator(int index) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    InsertButton(index, separator);
    return separator;
}

void CCustomMFCToolBar::TakeButton(QAction* button) { removeAction(button); }

void CCustomMFCToolBar::RemoveButton(QAction* button) {
    const QList<QAction*> items = Buttons();
    const qsizetype at = items.indexOf(button);
    Discard(button);
    if (at < 0 || button->isSeparator()) return;
    const QAction* before = at > 0 ? items[at - 1] : nullptr;
    QAction* after = at + 1 < items.size() ? items[at + 1] : nullptr;
    if (after && after->isSeparator() && (!before || before->isSeparator()))
        Discard(after);
    else if (!after && before && before->isSeparator())
        Discard(items[at - 1]);
}

void CCustomMFCToolBar::RemoveAllButtons() {
    for (QAction* button : Buttons()) Discard(button);
}

void CCustomMFCToolBar::Discard(QAction* item) {
    removeAction(item);
    // Later, because the control's own widget can be the one whose event led here.
    if (item->isSeparator() || qobject_cast<QWidgetAction*>(item)) item->deleteLater();
}
