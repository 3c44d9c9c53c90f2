// SPDX-License-Identifier: MIT
// The main window in a real cleaning job: files dropped only as copies, unsaved work kept when
// the session ends with SIGTERM and offered at the next start, ticking a whole list at once, the
// commands that make what is shown what is saved, and the shift's question about negative times.
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

#include "ScriptedWindow.h"
#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/CommentListModel.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"
#include "ui/TimeShiftInputDialog.h"

namespace {

const QString kFiveComments = QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml");

// Clicks, once the next modal message box shows, its button with the given text; records the
// box's text.
class BoxAnswer : public QObject {
public:
    explicit BoxAnswer(const QString& button) : m_button(button) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            m_timer.stop();
            text = box->text();
            for (QAbstractButton* push : box->buttons()) buttons << push->text();
            buttons.sort();
            for (QAbstractButton* push : box->buttons())
                if (push->text() == m_button) push->click();
        });
        m_timer.start(10);
    }
    QString text;
    // The texts of its buttons, sorted.
    QStringList buttons;

private:
    QString m_button;
    QTimer m_timer;
};

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : m_type(type) {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

}  // namespace

class CleaningJobTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_data;
    std::unique_ptr<CSiftwellApp> m_app;

    CMainFrame& Frame() { return m_app->MainFrame(); }
    CSiftwellDoc& Doc() { return m_app->Document(); }
    void Start() {
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell")}));
    }
    QStringList PlayTimes() {
        QStringList times;
        for (const SubItem& sub : Doc().m_AllSubs) times << ToQString(sub.playTime);
        return times;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        QVERIFY(m_data.isValid());
        UseSettingsFolder(m_settings.path());
        // The recovery store lives in the user's data folder: here a fresh one.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    }
    void init() {
        ClearProgramSettings();
        QDir(m_data.path()).removeRecursively();
        QDir().mkpath(m_data.path());
        Start();
    }
    void cleanup() {
        if (m_app) Doc().SetModifiedFlag(false);
        m_app.reset();
    }

    // A source that offers Move would delete the user's file after a move: the window takes a
    // copy, or a link when that is all the source offers, and refuses a move alone.
    void dropsAreCopiesNeverMoves_data() {
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("taken");
        QTest::newRow("move or copy")
            << int(Qt::MoveAction | Qt::CopyAction) << int(Qt::CopyAction);
        QTest::newRow("move or link")
            << int(Qt::MoveAction | Qt::LinkAction) << int(Qt::LinkAction);
        QTest::newRow("all three")
            << int(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction) << int(Qt::CopyAction);
        QTest::newRow("move only") << int(Qt::MoveAction) << int(Qt::IgnoreAction);
    }
    void dropsAreCopiesNeverMoves() {
        QFETCH(int, offered);
        QFETCH(int, taken);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(kFiveComments)});
        const QPoint centre = Frame().rect().center();
        const auto actions = Qt::DropActions(offered);
        QDragEnterEvent enter(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);  // what the source proposes
        QApplication::sendEvent(&Frame(), &enter);
        QDragMoveEvent move(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(&Frame(), &move);
        QDropEvent drop(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(&Frame(), &drop);
        if (taken == Qt::IgnoreAction) {
            QVERIFY(!enter.isAccepted());
            QVERIFY(!drop.isAccepted());
            QCOMPARE(Frame().View()->model()->rowCount(), 0);
            return;
        }
        for (QDropEvent* event :
             {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
            QVERIFY(event->isAccepted());
            QCOMPARE(int(event->dropAction()), taken);
        }
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
    }

    // SIGTERM with unsaved changes writes them to the recovery store; the next start offers
    // them: "恢复" brings back the comments, ticks, shifted times and the file's name, "丢弃"
    // throws them away, "下次再说" keeps them for another start.
    void unsavedWorkSurvivesTermination_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("restore") << QStringLiteral("恢复") << true << false;
        QTest::newRow("discard") << QStringLiteral("丢弃") << false << false;
        QTest::newRow("later") << QStringLiteral("下次再说") << false << true;
    }
    void unsavedWorkSurvivesTermination() {
        QFETCH(QString, button);
        QFETCH(bool, restored);
        QFETCH(bool, kept);
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        Doc().SetTicked(1, 0);
        Doc().ShiftSubs(0.25);
        const QStringList shifted = PlayTimes();
        QVERIFY(m_app->RecoveryStore().Root().startsWith(m_data.path()));
        QVERIFY(m_app->RecoveryStore().Pending().isEmpty());

        QSignalSpy ended(m_app.get(), &CSiftwellApp::sessionEnded);
        std::raise(SIGTERM);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(m_app->RecoveryStore().Pending().size(), 1);
        QVERIFY(QFileInfo(m_app->RecoveryStore().Root()).absolutePath().startsWith(m_data.path()));

        Doc().SetModifiedFlag(false);
        m_app.reset();
        BoxAnswer answer(button);
        Start();
        QVERIFY2(answer.text.contains(kFiveComments), qPrintable(answer.text));
        QVERIFY(answer.text.contains(QStringLiteral("5 条弹幕，其中 1 条未勾选")));
        QCOMPARE(answer.buttons, (QStringList{"下次再说", "丢弃", "恢复"}));
        QCOMPARE(Doc().m_AllSubs.size(), size_t(restored ? 5 : 0));
        QCOMPARE(m_app->RecoveryStore().Pending().size(), kept ? 1 : 0);
        if (!restored) return;
        QCOMPARE(PlayTimes(), shifted);
        QCOMPARE(Doc().m_AllSubs[1].ticked, 0);
        QCOMPARE(Doc().m_AllSubs[0].ticked, 1);
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().m_strOpenPath, ToCString(kFiveComments));
        QVERIFY(Doc().m_strSavePath.IsEmpty());
        QCOMPARE(Frame().windowTitle(), kFiveComments + QStringLiteral("[*]"));
        QVERIFY(Frame().isWindowModified());
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
    }

    void terminationWithoutChangesKeepsNothing() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QSignalSpy ended(m_app.get(), &CSiftwellApp::sessionEnded);
        std::raise(SIGHUP);
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(m_app->RecoveryStore().Pending().isEmpty());
    }

    // Unticking every row of a long list is one change: the window's modified mark (and with it
    // its title) is set once, the list and the panes hear of it once.
    void bulkTickIsOneChange() {
        const int rows = 20000;
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("many.xml"));
        {
            CSplicer splicer;
            for (int i = 0; i < rows; ++i) {
                ZobexSubEx sub;
                sub.playTime = ToCString(QString::number(i));
                sub.message = u"m";
                sub.style.color = u"255";
                sub.style.fontsize = u"25";
                sub.style.mode = u"1";
                splicer.InsertSub(sub);
            }
            QCOMPARE(splicer.WriteToFile(ToCString(path)), 0);
        }
        QVERIFY(m_app->OpenDocumentFile(path));
        CSiftwellView* view = Frame().View();
        view->selectAll();
        EventCounter marks(&Frame(), QEvent::ModifiedChange);
        QSignalSpy changes(view->model(), &QAbstractItemModel::dataChanged);
        Frame().ExecuteCommand(ID_UNTICK_ROWS);
        QCOMPARE(Doc().CountTicked(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(marks.count, 1);
        QVERIFY(Frame().isWindowModified());
        Frame().ExecuteCommand(ID_SELECT_DESELECT);
        QCOMPARE(Doc().CountTicked(), rows);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(marks.count, 1);
    }

    // Edit > "只保留显示的弹幕" ticks what a query shows and unticks the rest in one Undo step,
    // keeping the list where it was; File > "保存显示的弹幕为…" writes the rows shown.
    void shownCommentsBecomeTheSavedOnes() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        ScriptedWindow script(Frame());
        Doc().SetWindow(&script);
        Doc().RunQuery(QueryCondition::Contains, u"o", true);  // "hello world" and nothing else
        const std::vector<int> shown = Doc().m_Results;
        QVERIFY(!shown.empty() && shown.size() < 5);
        CSiftwellView* view = Frame().View();
        view->selectRow(0);
        Frame().ExecuteCommand(ID_TICK_ONLY_SHOWN);
        QCOMPARE(Doc().CountTicked(), int(shown.size()));
        QCOMPARE(Doc().CountShownTicked(), int(shown.size()));
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);  // no rebuild of the list
        QCOMPARE(view->Model()->data(view->model()->index(0, 0), Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        Frame().ExecuteCommand(ID_EDIT_UNDO);
        QCOMPARE(Doc().CountTicked(), 5);
        QCOMPARE(Doc().m_Results, shown);

        QTemporaryDir scratch;
        script.m_savePaths = {ToCString(scratch.filePath(QStringLiteral("shown.xml")))};
        Frame().ExecuteCommand(ID_FILE_SAVE_SHOWN_AS);
        CSplicer written;
        QCOMPARE(written.OpenSourceXml(ToCString(scratch.filePath(QStringLiteral("shown.xml")))),
                 0);
        QCOMPARE(written.m_SourceSubs.size(), shown.size());
        QVERIFY(Frame().m_wndStatusBar->currentMessage().contains(QStringLiteral("已把显示的")));
        Doc().SetWindow(&Frame());
    }

    // A shift that takes times below 0 asks, in the window, with the count and three answers.
    void shiftQuestionOffersToStopAtZero() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<CTimeShiftInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->m_editOffset->setText(QStringLiteral("-10"));
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
                if (push->text() == QStringLiteral("OK")) push->click();
        });
        BoxAnswer answer(QStringLiteral("停在 0 秒"));
        Frame().ExecuteCommand(ID_SHIFT_SUBS);
        QVERIFY(answer.text.contains(QStringLiteral("有 2 条弹幕的时间会早于 0 秒")));
        QCOMPARE(answer.buttons, (QStringList{"保留负数", "停在 0 秒", "取消"}));
        QCOMPARE(PlayTimes(), (QStringList{"0.00", "0.00", "2.30", "0.00", "50.00"}));
        Frame().ExecuteCommand(ID_EDIT_UNDO);
        QCOMPARE(PlayTimes(), (QStringList{"10", "9.5", "12.3", "1.5", "60"}));
    }
};

QTEST_MAIN(CleaningJobTest)
#include "CleaningJobTest.moc"
