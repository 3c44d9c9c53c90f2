// SPDX-License-Identifier: MIT
#include "ui/TimeShiftInputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/WideNumber.h"
#include "ui/DialogUnits.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

CTimeShiftInputDialog::CTimeShiftInputDialog(QWidget* parent)
    : QDialog(parent), m_editOffset(new QLineEdit(this)) {
    setWindowTitle(UiText(u"请输入时间偏移量"));
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(224, 95));

    // Template order is the tab order: OK, Cancel, the box.
    auto* ok = new QPushButton(UiText(u"OK"), this);
    ok->setGeometry(units.ToPixels(86, 74, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(UiText(u"Cancel"), this);
    cancel->setGeometry(units.ToPixels(156, 74, 50, 14));
    m_editOffset->setGeometry(units.ToPixels(94, 21, 100, 14));
    m_editOffset->setText(QStringLiteral("0"));

    auto* prompt = new QLabel(UiText(u"请输入时间偏移量："), this);
    prompt->setGeometry(units.ToPixels(19, 23, 73, 8));
    auto* unit = new QLabel(UiText(u"秒"), this);
    unit->setGeometry(units.ToPixels(197, 23, 9, 8));
    auto* explanation = new QLabel(
        UiText(u"请输入小数或整数，正数表示将字幕时间向后延迟，比如3秒表示原来在第N秒显示的"
               "字幕现在将在第N+3秒显示，相对地，负数表示提前"),
        this);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setGeometry(units.ToPixels(17, 39, 192, 25));

    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_editOffset);
    // Typing replaces the "0" at once; Enter still confirms through the default button.
    m_editOffset->setFocus();
    m_editOffset->selectAll();
    connect(ok, &QPushButton::clicked, this, &CTimeShiftInputDialog::OnOffsetOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTimeShiftInputDialog::OnOffsetOK() {
    m_dOffset = WideToDouble(ToCString(m_editOffset->text()).GetString());
    accept();
}
