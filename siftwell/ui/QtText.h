// Conversions between the document's wide text and Qt's text; both are UTF-16.
#pragma once

#include <QString>

#include "platform/CString.h"

// The same code units as a QString.
inline QString ToQString(const CString& text) {
    return QString::fromUtf16(text.GetString(), text.GetLength());
}

// The same code units as a CString.
inline CString ToCString(const QString& text) { return CString(text.toStdU16String()); }
