// SPDX-License-Identifier: MIT
#include "ui/ToolBarEditBoxButton.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "res/CommandIds.h"

CToolBarEditBoxButton::CToolBarEditBoxButton(const QIcon& image, QObject* parent)
    : QWidgetAction(parent), m_pEdit(new QLineEdit) {
    setData(unsigned(ID_QUERY_VALUE_EDIT));
    setIcon(image);
    m_pEdit->setFixedWidth(150);
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] { emit entered(); });
    m_pEdit->installEventFilter(this);
    setDefaultWidget(m_pEdit);
}

bool CToolBarEditBoxButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit escaped();
        return true;
    }
    return QWidgetAction::eventFilter(watched, event);
}

QString CToolBarEditBoxButton::GetContentsText() const { return m_pEdit->text(); }
