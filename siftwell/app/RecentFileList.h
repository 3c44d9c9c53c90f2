// SPDX-License-Identifier: MIT
// The recent-file list: the last files opened, newest first, kept in the settings under
// "Recent File List" as File1, File2, ... A name with bytes that are not UTF-8 is kept as its
// bytes, so that it comes back unchanged.
#pragma once

#include <QStringList>

class CRecentFileList {
public:
    // A list of at most size entries, read from the settings.
    explicit CRecentFileList(int size);

    // Puts path first (removing an older entry of it) and stores the list.
    void Add(const QString& path);
    // Removes path, if listed, and stores the list.
    void Remove(const QString& path);
    // The entries, newest first.
    const QStringList& Files() const { return m_files; }

private:
    void Store() const;

    int m_size;
    QStringList m_files;
};
