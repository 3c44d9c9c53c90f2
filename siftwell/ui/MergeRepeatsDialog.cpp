// SPDX-License-Identifier: MIT
#include "ui/MergeRepeatsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/UiText.h"

CMergeRepeatsDialog::CMergeRepeatsDialog(double seconds, bool loose, QWidget* parent)
    : QDialog(parent),
      m_spinSeconds(new QDoubleSpinBox(this)),
      m_checkLoose(new QCheckBox(UiText(u"不分大小写和全角半角（ｗ、Ｗ、W 都算 w）"), this)) {
    setWindowTitle(UiText(u"合并重复弹幕"));
    m_spinSeconds->setRange(0, 3600);
    m_spinSeconds->setDecimals(2);
    m_spinSeconds->setSuffix(UiText(u" 秒"));
    m_spinSeconds->setValue(seconds);
    m_checkLoose->setChecked(loose);

    auto* explanation =
        new QLabel(UiText(u"相同内容的弹幕在这么多秒之内只留第一条；可以撤销。"), this);
    explanation->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(UiText(u"时间范围："), m_spinSeconds);
    form->addRow(QString(), m_checkLoose);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_spinSeconds->setFocus();
    m_spinSeconds->selectAll();
}

double CMergeRepeatsDialog::Seconds() const { return m_spinSeconds->value(); }

bool CMergeRepeatsDialog::Loose() const { return m_checkLoose->isChecked(); }
