// SPDX-License-Identifier: MIT
// Takes the README's pictures of two questions over the main window, under a real X server
// (xvfb-run): "negative" shows the question before a shift by -10 s takes times below 0,
// "recovery" the offer at start of the unsaved changes a terminated run left.
// Usage: siftwell_dialog_shot OUT.png FILE negative|recovery
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/TimeShiftInputDialog.h"

namespace {

// Once a message box shows: the screen under the main window saved to out, then the box
// answered with its last button (which changes nothing).
void GrabNextBox(const QString& out, const QRect& area, bool& saved) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [=, &saved] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        QTimer::singleShot(1000, box, [=, &saved] {
            saved = QGuiApplication::primaryScreen()
                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(out);
            box->buttons().back()->click();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("取消") ||
                    button->text() == QStringLiteral("下次再说"))
                    button->click();
        });
    });
    timer->start(50);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    const QString kind = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (kind != QLatin1String("negative") && kind != QLatin1String("recovery")) {
        fprintf(stderr, "usage: siftwell_dialog_shot OUT.png FILE negative|recovery\n");
        return 2;
    }
    // Fresh settings and data folders: first-start looks, an empty recovery store.
    QTemporaryDir settings, data;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QRect area(0, 0, 960, 600);
    bool saved = false;

    auto app = std::make_unique<CSiftwellApp>();
    if (!app->InitInstance({QStringLiteral("siftwell"), file})) return 1;
    app->MainFrame().setGeometry(area);
    if (kind == QLatin1String("recovery")) {
        // What a terminated run leaves: two comments unticked, every time shifted.
        for (int record : {1, 3}) app->Document().SetTicked(record, 0);
        app->Document().ShiftSubs(1.5);
        if (app->RecoveryStore().Write(app->Document()).isEmpty()) return 1;
        app->Document().SetModifiedFlag(false);
        app.reset();
        app = std::make_unique<CSiftwellApp>();
        GrabNextBox(out, area, saved);
        QTimer::singleShot(0, [&] {
            app->InitInstance({QStringLiteral("siftwell")});
            app->MainFrame().setGeometry(area);
        });
        QTimer::singleShot(8000, [] { QApplication::exit(0); });
        QApplication::exec();
    } else {
        QTimer::singleShot(500, [&] {
            auto* dialog = qobject_cast<CTimeShiftInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->m_editOffset->setText(QStringLiteral("-10"));
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
                if (push->text() == QStringLiteral("OK")) push->click();
        });
        GrabNextBox(out, area, saved);
        QTimer::singleShot(300, [&] {
            app->MainFrame().ExecuteCommand(ID_SHIFT_SUBS);
            QApplication::exit(0);
        });
        QApplication::exec();
    }
    if (app) app->Document().SetModifiedFlag(false);
    return saved ? 0 : 1;
}
