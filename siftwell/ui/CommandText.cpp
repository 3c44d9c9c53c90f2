// SPDX-License-Identifier: MIT
#include "ui/CommandText.h"

#include <QAction>
#include <QRegularExpression>

QString CommandButtonText(const QString& menuText) {
    QString text = menuText.section(QLatin1Char('\t'), 0, 0);
    // A mnemonic of its own in brackets, as in "导出字幕(&E)...", goes with its brackets.
    static const QRegularExpression bracketed(QStringLiteral("\\s*\\(&[^&\\s]\\)"));
    text.remove(bracketed);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    else if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text.trimmed();
}

void SetCommandText(QAction& action, const QString& menuText) {
    action.setText(menuText);
    action.setIconText(CommandButtonText(menuText));
}
