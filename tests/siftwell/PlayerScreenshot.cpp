// SPDX-License-Identifier: MIT
// Starts Siftwell on a comment file with the player on a video beside it (Tools >
// 与视频一起播放… without its dialog), the row nearest SECONDS selected so that the player
// seeks there, and saves a picture of the whole screen after a few seconds. Run it under a
// real X server (xvfb-run -s "-screen 0 1920x860x24"); mpv draws with its X11 output.
// Usage: siftwell_player_shot OUT.png COMMENTS VIDEO SECONDS
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"
#include "ui/VideoPlayer.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc != 5) {
        fprintf(stderr, "usage: siftwell_player_shot OUT.png COMMENTS VIDEO SECONDS\n");
        return 2;
    }
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CSiftwellApp app;
    if (!app.InitInstance({QStringLiteral("siftwell"), QString::fromLocal8Bit(argv[2])})) return 1;
    CMainFrame& frame = app.MainFrame();
    frame.setGeometry(0, 0, 900, 820);
    CVideoPlayer& player = *frame.Player();
    player.SetExtraArguments({QStringLiteral("--no-config"), QStringLiteral("--vo=x11"),
                              QStringLiteral("--ao=null"), QStringLiteral("--pause"),
                              QStringLiteral("--geometry=1000x562+910+40")});
    if (!player.Play(QString::fromLocal8Bit(argv[3]))) return 1;
    const double wanted = QString::fromLocal8Bit(argv[4]).toDouble();
    CSiftwellView* view = frame.View();
    int nearest = 0;
    auto distance = [&](int row) {
        return std::abs(ToQString(app.Document().m_AllSubs[view->m_Rows[row]].playTime).toDouble() -
                        wanted);
    };
    for (int row = 0; row < static_cast<int>(view->m_Rows.size()); ++row)
        if (distance(row) < distance(nearest)) nearest = row;
    // Once the player has its track, the selected row takes it to its comment.
    QTimer::singleShot(4000, &qapp,
                       [&] { view->setCurrentIndex(view->model()->index(nearest, 1)); });
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(9000, &qapp, [&] {
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        QApplication::exit(saved ? 0 : 1);
    });
    return QApplication::exec();
}
