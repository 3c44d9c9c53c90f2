// SPDX-License-Identifier: MIT
// The subtitle conversion settings the user keeps: a CurrentConfig.cfg file, read and written
// through the configuration library, and beside it the converter's own options, which that
// file has no key for, in a settings file of this program.
#pragma once

#include <QString>

#include "subtitles/SubtitleSettings.h"
#include "tunecraft/Tunecraft.h"

class CConversionConfig {
public:
    // The defaults, kept in the file at path (not read until Load).
    explicit CConversionConfig(QString path);

    // "CurrentConfig.cfg" in the user's configuration folder of this program.
    static QString DefaultPath();

    // Replaces the settings by the files'; a missing file gives the defaults. Empty, or a
    // message naming the file and why it was not read (the settings then are the defaults),
    // or which values were out of range (each of those then has its default).
    QString Load();
    // Writes edited to the files (replaced only when all was written), creating their folder;
    // edited then becomes the settings. The configuration file keeps its other keys. Empty,
    // or a message naming the file and why (the settings and the file stay as they were).
    QString Store(const SubtitleSettings& edited);

    // The whole configuration file.
    const CTunecraft& Config() const { return m_config; }
    // What the converter takes.
    const SubtitleSettings& Settings() const { return m_settings; }
    const QString& Path() const { return m_path; }
    // The file of the converter's own options, beside Path().
    QString OwnOptionsPath() const;

private:
    QString m_path;
    CTunecraft m_config{nullptr};
    SubtitleSettings m_settings;
};
