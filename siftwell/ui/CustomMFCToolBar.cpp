#include "ui/CustomMFCToolBar.h"

void CCustomMFCToolBar::LoadToolBar(const std::vector<unsigned>& layout,
                                    const std::function<QAction*(unsigned)>& buttonFor) {
    clear();
    for (unsigned id : layout) {
        if (id == 0)
            addSeparator();
        else
            addAction(buttonFor(id));
    }
}

bool CCustomMFCToolBar::ReplaceButton(unsigned id, QAction* button) {
    QAction* old = FindButton(id);
    if (!old) return false;
    insertAction(old, button);
    removeAction(old);
    return true;
}

QAction* CCustomMFCToolBar::FindButton(unsigned id) const {
    for (QAction* action : actions())
        if (CommandOf(action) == id) return action;
    return nullptr;
}

unsigned CCustomMFCToolBar::CommandOf(const QAction* action) {
    return action->isSeparator() ? 0 : action->data().toUInt();
}
