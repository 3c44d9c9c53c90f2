// SPDX-License-Identifier: MIT
#include "app/RecoveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include "document/SiftwellDoc.h"
#include "ui/QtText.h"

QString CRecoveryStore::Root() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

QString CRecoveryStore::Write(CSiftwellDoc& doc) const {
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral("-%1").arg(QCoreApplication::applicationPid());
    const QString folder = QDir(Root()).filePath(name);
    if (!QDir().mkpath(folder)) return {};
    if (doc.WriteRecovery(ToCString(folder))) return folder;
    Remove(folder);
    return {};
}

QStringList CRecoveryStore::Pending() const {
    QStringList folders;
    const QDir root(Root());
    // The names begin with the time, so that the newest sorts last.
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        CSiftwellDoc::RecoveryInfo info;
        const QString folder = root.filePath(*name);
        if (CSiftwellDoc::ReadRecovery(ToCString(folder), info)) folders << folder;
    }
    return folders;
}

void CRecoveryStore::Remove(const QString& folder) { QDir(folder).removeRecursively(); }
