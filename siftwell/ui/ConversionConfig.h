// The subtitle conversion settings the user keeps: a CurrentConfig.cfg file, read and written
// through the configuration library.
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

    // Replaces the settings by the file's; a missing file gives the defaults. Empty, or a
    // message naming the file and why it was not read (the settings then are the defaults).
    QString Load();
    // Writes edited to the file (replaced only when all was written), creating its folder;
    // edited then becomes the settings. Empty, or a message naming the file and why (the
    // settings and the file stay as they were).
    QString Store(const CTunecraft& edited);

    // The whole configuration.
    const CTunecraft& Config() const { return m_config; }
    // What the converter takes from it.
    SubtitleSettings Settings() const { return SubtitleSettings::FromTunecraft(m_config); }
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    CTunecraft m_config{nullptr};
};
