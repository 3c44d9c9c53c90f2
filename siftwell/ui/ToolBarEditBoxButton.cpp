#include "ui/ToolBarEditBoxButton.h"

#include <QLineEdit>

#include "res/CommandIds.h"

CToolBarEditBoxButton::CToolBarEditBoxButton(const QIcon& image, QObject* parent)
    : QWidgetAction(parent), m_pEdit(new QLineEdit) {
    setData(unsigned(ID_QUERY_VALUE_EDIT));
    setIcon(image);
    m_pEdit->setFixedWidth(150);
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] { emit entered(); });
    setDefaultWidget(m_pEdit);
}

QString CToolBarEditBoxButton::GetContentsText() const { return m_pEdit->text(); }
