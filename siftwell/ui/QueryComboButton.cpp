#include "ui/QueryComboButton.h"

#include <QComboBox>

#include "res/CommandIds.h"

CQueryComboButton::CQueryComboButton(const QIcon& image, QObject* parent)
    : QWidgetAction(parent), m_pCombo(new QComboBox) {
    setData(unsigned(ID_QUERY_CONDITION_COMBO));
    setIcon(image);
    m_pCombo->setEditable(true);
    // Enter keeps the typed text in the field and adds no item.
    m_pCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pCombo->setMinimumWidth(150);
    m_pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_pCombo, &QComboBox::activated, this, [this] { emit selectionChanged(); });
    setDefaultWidget(m_pCombo);
}

void CQueryComboButton::RemoveAllItems() { m_pCombo->clear(); }

void CQueryComboButton::AddItem(const QString& text) { m_pCombo->addItem(text); }

void CQueryComboButton::SelectItem(int index) { m_pCombo->setCurrentIndex(index); }

int CQueryComboButton::GetCurSel() const { return m_pCombo->currentIndex(); }
