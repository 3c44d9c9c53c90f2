// SPDX-License-Identifier: MIT
// The condition combo of the query toolbar (command 20000): a drop-down list without a field to
// type in. A selection the user makes, with the mouse or the keys, is announced by
// selectionChanged; selecting from code announces nothing.
#pragma once

#include <QWidgetAction>

class QComboBox;

class CQueryComboButton : public QWidgetAction {
    Q_OBJECT
public:
    // An empty combo with command 20000 and the given image.
    explicit CQueryComboButton(const QIcon& image, QObject* parent = nullptr);

    // Removes every item.
    void RemoveAllItems();
    // Appends an item.
    void AddItem(const QString& text);
    // Selects item index and shows it in the field; -1 selects none.
    void SelectItem(int index);
    // The selected item's index; -1 when none is selected.
    int GetCurSel() const;
    // The combo control itself.
    QComboBox* Combo() const { return m_pCombo; }

signals:
    // The user picked an item (command 20000, notification 1).
    void selectionChanged();

private:
    QComboBox* m_pCombo;
};
