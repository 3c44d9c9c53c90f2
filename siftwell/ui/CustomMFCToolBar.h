// SPDX-License-Identifier: MIT
// The standard toolbar: buttons are actions whose data is their command id, so that the
// frame and the document find them by command; controls (the query combo, the value box)
// are widget actions that take a placeholder's place. User-defined toolbars are of this class
// too. A customise button, when enabled, stays after the last item.
#pragma once

#include <QToolBar>
#include <functional>
#include <vector>

class CCustomMFCToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;

    // Fills the toolbar from a layout of command ids (0 for a separator); buttonFor gives the
    // action of each command. Any earlier content is removed.
    void LoadToolBar(const std::vector<unsigned>& layout,
                     const std::function<QAction*(unsigned)>& buttonFor);
    // Puts button in place of the first item with command id; false (button unused) when
    // there is none.
    bool ReplaceButton(unsigned id, QAction* button);
    // The first item with command id; null when the toolbar has none.
    QAction* FindButton(unsigned id) const;
    // The command id of an item; 0 for a separator or a foreign action.
    static unsigned CommandOf(const QAction* action);

    // Shows a customise button after the last item; its menu holds customize (command 126).
    // A second call replaces the first button.
    void EnableCustomizeButton(QAction* customize);
    // The items in order (buttons, controls, separators), without the customise button.
    QList<QAction*> Buttons() const;
    // Puts button before item index of Buttons(); an index out of range appends it, still
    // before the customise button. A button already on this toolbar moves.
    void InsertButton(int index, QAction* button);
    // Inserts a new separator as InsertButton does and returns it.
    QAction* InsertSeparator(int index);
    // Takes button off the toolbar and keeps it (for a move to another place).
    void TakeButton(QAction* button);
    // Takes button off the toolbar; a separator or a control (each made for one toolbar) is
    // destroyed, a command's shared action only leaves. A separator that the removal leaves
    // next to another one, or first or last, goes too: it would separate nothing.
    void RemoveButton(QAction* button);
    // Removes every item as RemoveButton does; the customise button stays.
    void RemoveAllButtons();

private:
    // Takes item off the toolbar, destroying a separator or a control.
    void Discard(QAction* item);

    QAction* m_pCustomizeButton = nullptr;
};
