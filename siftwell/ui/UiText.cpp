// SPDX-License-Identifier: MIT
#include "ui/UiText.h"

#include <QCoreApplication>

QString UiText(const QString& text) {
    return QCoreApplication::translate(kUiTextContext, text.toUtf8().constData());
}

QString UiText(const char16_t* text) { return UiText(QString::fromUtf16(text)); }
