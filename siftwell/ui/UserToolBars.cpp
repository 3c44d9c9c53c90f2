// SPDX-License-Identifier: MIT
#include "ui/UserToolBars.h"

#include <QMainWindow>

#include "ui/CustomMFCToolBar.h"
#include "ui/UiText.h"

CUserToolBars::CUserToolBars(QMainWindow& frame, std::function<void(CCustomMFCToolBar&)> prepare)
    : m_frame(frame), m_prepare(std::move(prepare)) {}

CCustomMFCToolBar* CUserToolBars::Create(const QString& name, unsigned id) {
    size_t slot = 0;
    if (id != 0) {
        if (id < FirstId || id > LastId) return nullptr;
        slot = id - FirstId;
    } else {
        while (slot < m_slots.size() && m_slots[slot]) ++slot;
    }
    if (slot >= m_slots.size() || m_slots[slot]) return nullptr;

    auto* toolbar = new CCustomMFCToolBar(name, &m_frame);
    // The docking layout finds a toolbar again by its object name.
    toolbar->setObjectName(QStringLiteral("ToolBar-%1").arg(FirstId + slot, 4, 16));
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_slots[slot] = toolbar;
    if (m_prepare) m_prepare(*toolbar);
    m_frame.addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

bool CUserToolBars::Delete(CCustomMFCToolBar* toolbar) {
    const unsigned id = IdOf(toolbar);
    if (id == 0) return false;
    m_slots[id - FirstId] = nullptr;
    toolbar->RemoveAllButtons();
    m_frame.removeToolBar(toolbar);
    toolbar->deleteLater();
    return true;
}

void CUserToolBars::Rename(CCustomMFCToolBar* toolbar, const QString& name) {
    if (IdOf(toolbar) != 0) toolbar->setWindowTitle(name);
}

QList<CCustomMFCToolBar*> CUserToolBars::ToolBars() const {
    QList<CCustomMFCToolBar*> toolbars;
    for (CCustomMFCToolBar* toolbar : m_slots)
        if (toolbar) toolbars << toolbar;
    return toolbars;
}

unsigned CUserToolBars::IdOf(const CCustomMFCToolBar* toolbar) const {
    for (size_t slot = 0; slot < m_slots.size(); ++slot)
        if (toolbar && m_slots[slot] == toolbar) return unsigned(FirstId + slot);
    return 0;
}

bool CUserToolBars::IsFull() const {
    for (CCustomMFCToolBar* toolbar : m_slots)
        if (!toolbar) return false;
    return true;
}

QString CUserToolBars::NextName() const {
    QStringList names;
    for (CCustomMFCToolBar* toolbar : ToolBars()) names << toolbar->windowTitle();
    int n = 1;
    while (names.contains(UiText(u"Custom %1").arg(n))) ++n;
    return UiText(u"Custom %1").arg(n);
}
