// SPDX-License-Identifier: MIT
#include "ui/QueryComboButton.h"

#include <QComboBox>

#include "res/CommandIds.h"

CQueryComboButton::CQueryComboButton(const QIcon& image, QObject* parent)
    : QWidgetAction(parent), m_pCombo(new QComboBox) {
    setData(unsigned(ID_QUERY_CONDITION_COMBO));
    setIcon(image);
    // A list to pick from: a typed text would show a condition that no query runs. The arrow
    // keys, Home, End and the first letters still pick an item.
    m_pCombo->setEditable(false);
    m_pCombo->setMinimumWidth(150);
    m_pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_pCombo, &QComboBox::activated, this, [this] { emit selectionChanged(); });
    setDefaultWidget(m_pCombo);
}

void CQueryComboButton::RemoveAllItems() { m_pCombo->clear(); }

void CQueryComboButton::AddItem(const QString& text) { m_pCombo->addItem(text); }

void CQueryComboButton::SelectItem(int index) { m_pCombo->setCurrentIndex(index); }

int CQueryComboButton::GetCurSel() const { return m_pCombo->currentIndex(); }
