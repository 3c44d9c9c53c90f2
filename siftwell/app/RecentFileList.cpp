// SPDX-License-Identifier: MIT
#include "app/RecentFileList.h"

#include <QSettings>
#include <QVariant>

#include "ui/QtText.h"

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }

// A name as text, or as its bytes when it holds bytes that are not UTF-8: the settings file
// would turn their lone surrogates into replacement characters.
QVariant StoredForm(const QString& path) {
    if (HasUndecodedBytes(ToCString(path))) return PathToSystemBytes(path);
    return path;
}
}  // namespace

CRecentFileList::CRecentFileList(int size) : m_size(size) {
    QSettings settings;
    settings.beginGroup(kSection);
    for (int i = 0; i < m_size; ++i) {
        const QVariant value = settings.value(Key(i));
        const QString path = value.typeId() == QMetaType::QByteArray
                                 ? PathFromSystemBytes(value.toByteArray())
                                 : value.toString();
        if (!path.isEmpty() && !m_files.contains(path)) m_files << path;
    }
}

void CRecentFileList::Add(const QString& path) {
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size) m_files.removeLast();
    Store();
}

void CRecentFileList::Remove(const QString& path) {
    if (m_files.removeAll(path) > 0) Store();
}

void CRecentFileList::Store() const {
    QSettings settings;
    settings.beginGroup(kSection);
    for (int i = 0; i < m_size; ++i) {
        if (i < m_files.size())
            settings.setValue(Key(i), StoredForm(m_files[i]));
        else
            settings.remove(Key(i));
    }
}
