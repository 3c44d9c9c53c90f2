// Starts Siftwell on a comment file and saves a picture of its main window, sorted by the
// colour column so that coloured comments come first, with a few rows selected so that the
// colour cells show on both backgrounds.
// Usage: siftwell_screenshot OUT.png FILE
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "ui/MainFrame.h"
#include "ui/SiftwellView.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc != 3) {
        fprintf(stderr, "usage: siftwell_screenshot OUT.png FILE\n");
        return 2;
    }
    // A fresh settings folder: the picture shows the first-start look and layout.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CSiftwellApp app;
    if (!app.InitInstance({QStringLiteral("siftwell"), QString::fromLocal8Bit(argv[2])})) return 1;
    app.Document().SortResults(3);
    CSiftwellView* view = app.MainFrame().View();
    for (int row : {2, 3, 4})
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(1500, &qapp, [&] {
        const bool saved = app.MainFrame().grab().save(out);
        QApplication::exit(saved ? 0 : 1);
    });
    return QApplication::exec();
}
