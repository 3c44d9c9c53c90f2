// The standard toolbar: buttons are actions whose data is their command id, so that the
// frame and the document find them by command; controls (the query combo, the value box)
// are widget actions that take a placeholder's place.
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
};
