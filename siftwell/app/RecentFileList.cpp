#include "app/RecentFileList.h"

#include <QSettings>

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }
}  // namespace

CRecentFileList::CRecentFileList(int size) : m_size(size) {
    QSettings settings;
    settings.beginGroup(kSection);
    for (int i = 0; i < m_size; ++i) {
        const QString path = settings.value(Key(i)).toString();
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
            settings.setValue(Key(i), m_files[i]);
        else
            settings.remove(Key(i));
    }
}
