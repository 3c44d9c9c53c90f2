// The dialog that edits the subtitle conversion settings and saves them to their file.
#pragma once

#include <QDialog>
#include <vector>

class CConversionConfig;
class QWidget;

class CConversionSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // One form row per conversion setting, showing config's values.
    explicit CConversionSettingsDialog(CConversionConfig& config, QWidget* parent = nullptr);

    // The editor of the setting whose label is label; null when there is none.
    QWidget* Editor(const QString& label) const;

public slots:
    // Takes the edited values into the configuration and saves it; a failed save is shown
    // and keeps the dialog open.
    void accept() override;

private:
    CConversionConfig& m_config;
    std::vector<QWidget*> m_editors;  // in the order of the rows
};
