// SPDX-License-Identifier: MIT
// Starts Siftwell on a comment file and saves a picture of its main window, sorted by the
// colour column so that coloured comments come first, with a few rows selected so that the
// colour cells show on both backgrounds.
// With "preview SECONDS" after FILE: the window fills a 1280 x 900 screen with the preview
// pane on, at the row nearest SECONDS, and stays ten seconds for a screen capture.
// With "ticks VALUE" after FILE: the list narrowed to the comments that contain VALUE, the
// first two rows unticked (so that the caption shows the modified mark and the counts pane
// the ticks), and the window stays ten seconds on a 1280 x 800 screen for a screen capture.
// With "look NUMBER" after FILE: the window shows in that look (210 to 218).
// Usage: siftwell_screenshot OUT.png FILE [preview SECONDS | ticks VALUE | look NUMBER]
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "ui/CommentListModel.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    const bool preview = argc == 5 && QLatin1String(argv[3]) == QLatin1String("preview");
    const bool ticks = argc == 5 && QLatin1String(argv[3]) == QLatin1String("ticks");
    const bool look = argc == 5 && QLatin1String(argv[3]) == QLatin1String("look");
    if (argc != 3 && !preview && !ticks && !look) {
        fprintf(stderr,
                "usage: siftwell_screenshot OUT.png FILE [preview SECONDS | ticks VALUE | "
                "look NUMBER]\n");
        return 2;
    }
    // A fresh settings folder: the picture shows the first-start look and layout.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CSiftwellApp app;
    if (!app.InitInstance({QStringLiteral("siftwell"), QString::fromLocal8Bit(argv[2])})) return 1;
    if (ticks)
        app.Document().RunQuery(QueryCondition::Contains,
                                ToCString(QString::fromLocal8Bit(argv[4])), true);
    if (look) app.MainFrame().OnApplicationLook(QString::fromLocal8Bit(argv[4]).toUInt());
    app.Document().SortResults(3);
    CSiftwellView* view = app.MainFrame().View();
    if (ticks) {
        app.MainFrame().setGeometry(40, 40, 1200, 700);
        for (int row : {0, 1}) view->Model()->SetRowTicked(row, false);
    }
    // The looks' pictures show the dark colours too on the selection.
    const int first = look ? 0 : 2;
    for (int row = first; row < first + 3; ++row)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (preview) {
        app.MainFrame().setGeometry(0, 0, 1280, 900);
        app.MainFrame().ExecuteCommand(ID_VIEW_PREVIEW);
        // The row whose play time is nearest the one asked for becomes current.
        const double wanted = QString::fromLocal8Bit(argv[4]).toDouble();
        int nearest = 0;
        for (int row = 0; row < static_cast<int>(view->m_Rows.size()); ++row) {
            auto distance = [&](int r) {
                const SubItem& sub = app.Document().m_AllSubs[view->m_Rows[r]];
                return std::abs(ToQString(sub.playTime).toDouble() - wanted);
            };
            if (distance(row) < distance(nearest)) nearest = row;
        }
        view->setCurrentIndex(view->model()->index(nearest, 1));
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(preview || ticks ? 10000 : 1500, &qapp, [&] {
        const bool saved = app.MainFrame().grab().save(out);
        QApplication::exit(saved ? 0 : 1);
    });
    return QApplication::exec();
}
