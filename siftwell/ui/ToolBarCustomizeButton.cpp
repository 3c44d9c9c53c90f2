// SPDX-License-Identifier: MIT
#include "ui/ToolBarCustomizeButton.h"

#include <QMenu>
#include <QToolButton>

CToolBarCustomizeButton::CToolBarCustomizeButton(QAction* customize, QObject* parent)
    : QWidgetAction(parent) {
    auto* button = new QToolButton;
    m_pMenu = new QMenu(button);
    m_pMenu->addAction(customize);
    button->setMenu(m_pMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    button->setToolTip(customize->text());
    button->setFixedWidth(14);
    setDefaultWidget(button);
}
