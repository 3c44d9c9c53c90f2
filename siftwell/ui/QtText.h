// SPDX-License-Identifier: MIT
// Conversions between the document's wide text and Qt's text; both are UTF-16.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/CString.h"
#include "platform/SystemPath.h"

// The same code units as a QString.
inline QString ToQString(const CString& text) {
    return QString::fromUtf16(text.GetString(), text.GetLength());
}

// The same code units as a CString.
inline CString ToCString(const QString& text) { return CString(text.toStdU16String()); }

// A file name from the system, byte for byte: a byte that is not UTF-8 stays as the lone
// surrogate PathFromSystem gives it, which QString carries unchanged.
inline QString PathFromSystemBytes(const QByteArray& bytes) {
    return ToQString(PathFromSystem(std::string_view(bytes.constData(), bytes.size())));
}

// The bytes of a name made by PathFromSystemBytes.
inline QByteArray PathToSystemBytes(const QString& path) {
    return QByteArray::fromStdString(PathToSystem(ToCString(path)));
}

// A name as a message shows it, on one line (see PathForDisplay).
inline QString PathForMessage(const QString& path) {
    return ToQString(PathForDisplay(ToCString(path)));
}

// The arguments of main, each byte for byte (Qt's own decoding would replace bytes that are
// not UTF-8).
inline QStringList ArgumentsFromSystem(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << PathFromSystemBytes(QByteArray(argv[i]));
    return arguments;
}

// The local file that a file URL names, byte for byte; empty for any other URL.
inline QString LocalFileOfUrl(const QUrl& url) {
    if (!url.isLocalFile()) return QString();
    // A host (file://server/path) is a network share: Qt's own form serves it.
    if (!url.host().isEmpty()) return url.toLocalFile();
    return PathFromSystemBytes(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// A tooltip that shows text as it is, line breaks kept, whatever marks it holds.
inline QString PlainToolTip(const QString& text) {
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped());
}
