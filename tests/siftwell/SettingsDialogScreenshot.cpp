// SPDX-License-Identifier: MIT
// Shows the conversion settings dialog with a known video size and one value out of range
// after OK, and saves a picture of it. Not a test: run under a real X server (xvfb-run).
// Usage: siftwell_settings_shot OUT.png
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "messages/Translate.h"
#include "ui/ConversionConfig.h"
#include "ui/ConversionSettingsDialog.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: siftwell_settings_shot OUT.png\n");
        return 2;
    }
    QTemporaryDir folder;
    CConversionConfig config(folder.filePath("CurrentConfig.cfg"));
    config.Load();
    CConversionSettingsDialog dialog(config, QSize(1920, 1080));
    static_cast<QLineEdit*>(dialog.Editor(QStringLiteral("大字号")))->setText("99999");
    dialog.show();
    dialog.accept();
    app.processEvents();
    dialog.adjustSize();
    app.processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
