// SPDX-License-Identifier: MIT
// Where the documents of a program that was ended with unsaved changes are kept until the next
// start offers them: one folder each under "recovery" in the user's data folder
// (~/.local/share/<organisation>/Siftwell/recovery/<time>-<process id>/).
#pragma once

#include <QString>
#include <QStringList>

class CSiftwellDoc;

class CRecoveryStore {
public:
    // Writes doc into a new folder of the store (see CSiftwellDoc::WriteRecovery); the folder,
    // or the empty text when it could not be written, in which case nothing of it is left.
    QString Write(CSiftwellDoc& doc) const;
    // The folders that hold a complete recovery, newest first; none when the store is empty.
    QStringList Pending() const;
    // Removes a folder of the store with everything in it.
    static void Remove(const QString& folder);
    // The folder that holds the recovery folders: "recovery" in the application's data folder
    // (QStandardPaths::AppLocalDataLocation), as the application's names give it now.
    static QString Root();
};
