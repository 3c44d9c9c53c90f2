// SPDX-License-Identifier: MIT
// The dialog that edits the subtitle conversion settings and saves them to their files: one
// row per option of the subtitle option table that has a dialog label, grouped as the table
// says, each with its unit and its help as tooltip.
#pragma once

#include <QDialog>
#include <QSize>
#include <optional>
#include <vector>

#include "subtitles/SubtitleOptions.h"

class CConversionConfig;
class QLabel;
class QWidget;

class CConversionSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Shows config's values. With videoSize (the size of the video the comments go with,
    // where it is known), a button proposes it as the frame's size.
    explicit CConversionSettingsDialog(CConversionConfig& config,
                                       std::optional<QSize> videoSize = std::nullopt,
                                       QWidget* parent = nullptr);

    // The editor of the option whose label (as the table writes it) is label; null when
    // there is none.
    QWidget* Editor(const QString& label) const;
    // What the last accept found out of range, one line per value; empty when nothing was.
    QString Problems() const;

public slots:
    // Takes the edited values and saves them. A value out of its range (or no value) is
    // named below the rows and keeps the dialog open, nothing changed; a failed save is shown
    // and keeps the dialog open.
    void accept() override;
    // Shows the default of every option (saved only by OK).
    void RestoreDefaults();
    // Shows width and height as the frame's size.
    void ProposeSize(int width, int height);

private:
    struct Field {
        const SubtitleOption* option;
        QWidget* editor;
    };
    void Show(const Field& field, const OptionValue& value);
    // The editor of the option named name (the table's name), or null.
    QWidget* EditorOf(const char* name) const;

    CConversionConfig& m_config;
    std::vector<Field> m_fields;
    QLabel* m_problems;
};
