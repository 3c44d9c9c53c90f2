// SPDX-License-Identifier: MIT
// Points the program's settings at a temporary folder, so that tests never touch the user's.
#pragma once

#include <QLatin1String>
#include <QSettings>
#include <QString>

#include "app/SiftwellApp.h"

// Makes folder the place of every user-scope settings file of this process.
inline void UseSettingsFolder(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// Forgets everything the program stored, as on a first start.
inline void ClearProgramSettings() {
    QSettings(QLatin1String(CSiftwellApp::RegistryKey), QLatin1String(CSiftwellApp::AppName))
        .clear();
}
