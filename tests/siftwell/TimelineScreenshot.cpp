// SPDX-License-Identifier: MIT
// Starts Siftwell on a comment file with fresh settings and runs one query through the
// toolbar, so that the timeline shows the results over all comments; then waits SECONDS
// (default 8) for a screen grab from outside (xvfb-run and ImageMagick's import) and quits.
// Usage: siftwell_timeline_shot FILE CONDITION VALUE [SECONDS]
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/SiftwellApp.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/QueryComboButton.h"
#include "ui/ToolBarEditBoxButton.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc != 4 && argc != 5) {
        fprintf(stderr, "usage: siftwell_timeline_shot FILE CONDITION VALUE [SECONDS]\n");
        return 2;
    }
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CSiftwellApp app;
    if (!app.InitInstance({QStringLiteral("siftwell"), QString::fromLocal8Bit(argv[1])})) return 1;
    CMainFrame& frame = app.MainFrame();
    auto* combo = qobject_cast<CQueryComboButton*>(frame.m_wndToolBar->FindButton(20000));
    auto* value = qobject_cast<CToolBarEditBoxButton*>(frame.m_wndToolBar->FindButton(1001));
    if (!combo || !value) return 1;
    combo->SelectItem(std::atoi(argv[2]));
    value->Edit()->setText(QString::fromLocal8Bit(argv[3]));
    frame.ExecuteCommand(32773);
    const int seconds = argc == 5 ? std::atoi(argv[4]) : 8;
    QTimer::singleShot(seconds * 1000, &qapp, &QApplication::quit);
    return QApplication::exec();
}
