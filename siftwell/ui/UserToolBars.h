// SPDX-License-Identifier: MIT
// The user-defined toolbars: at most ten, each in its own slot with the ids 0xE828 to 0xE831,
// docked on the frame like the standard toolbar.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>

class CCustomMFCToolBar;
class QMainWindow;

class CUserToolBars {
public:
    // The ids of the first and the last slot.
    static constexpr unsigned FirstId = 0xE828;
    static constexpr unsigned LastId = 0xE831;

    // No toolbars yet; new ones go onto frame, and prepare completes each (customise button).
    CUserToolBars(QMainWindow& frame, std::function<void(CCustomMFCToolBar&)> prepare);

    // A new empty toolbar called name in the first free slot, or in slot id when id is not
    // 0; null when every slot is taken, or slot id is taken or is no slot.
    CCustomMFCToolBar* Create(const QString& name, unsigned id = 0);
    // Removes toolbar from the frame and destroys it; false when it is not a user toolbar.
    bool Delete(CCustomMFCToolBar* toolbar);
    // Gives toolbar a new name (its title and its entry in the toolbar lists).
    void Rename(CCustomMFCToolBar* toolbar, const QString& name);
    // The toolbars in slot order.
    QList<CCustomMFCToolBar*> ToolBars() const;
    // The slot id of toolbar; 0 when it is not a user toolbar.
    unsigned IdOf(const CCustomMFCToolBar* toolbar) const;
    // True while every slot is taken.
    bool IsFull() const;
    // The name a new toolbar is offered: "Custom n" with the lowest n no toolbar is called.
    QString NextName() const;

private:
    QMainWindow& m_frame;
    std::function<void(CCustomMFCToolBar&)> m_prepare;
    std::array<CCustomMFCToolBar*, LastId - FirstId + 1> m_slots{};
};
