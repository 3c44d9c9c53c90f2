// SPDX-License-Identifier: MIT
#include "ui/CountsPane.h"

#include <QTimer>
#include <algorithm>

#include "document/SiftwellDoc.h"
#include "ui/UiText.h"

CCountsPane::CCountsPane(const CSiftwellDoc& doc, QWidget* parent) : QLabel(parent), m_doc(doc) {
    setObjectName(QStringLiteral("CountsPane"));
    Recount();
}

void CCountsPane::Recount() {
    m_bPending = false;
    const auto ticked = std::count_if(m_doc.m_AllSubs.begin(), m_doc.m_AllSubs.end(),
                                      [](const SubItem& sub) { return sub.ticked != 0; });
    setText(UiText(u"共 %1 条 · 显示 %2 条 · 已勾选 %3 条")
                .arg(m_doc.m_AllSubs.size())
                .arg(m_doc.m_Results.size())
                .arg(ticked));
}

void CCountsPane::RecountLater() {
    if (m_bPending) return;
    m_bPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_bPending) Recount();
    });
}
