// Siftwell: lists a bullet comment file, filters, sorts, ticks, shifts and saves it.
#include <QApplication>

#include "app/SiftwellApp.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    CSiftwellApp app;
    if (!app.InitInstance(QApplication::arguments())) return 1;
    return QApplication::exec();
}
