// SPDX-License-Identifier: MIT
// Siftwell: lists a bullet comment file, filters, sorts, ticks, shifts and saves it.
#include <QApplication>

#include "app/SiftwellApp.h"
#include "ui/QtText.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    CSiftwellApp app;
    // QApplication has taken out its own options; the rest keep their bytes.
    QObject::connect(&app, &CSiftwellApp::sessionEnded, &qapp, &QCoreApplication::quit);
    if (!app.InitInstance(ArgumentsFromSystem(argc, argv))) return 1;
    return QApplication::exec();
}
