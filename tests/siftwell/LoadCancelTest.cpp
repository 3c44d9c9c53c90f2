// SPDX-License-Identifier: MIT
// Stopping a long load in the real window: Cancel, Escape or the close box during the read of
// a large file leaves the document that was open untouched; while the read goes on the window
// handles events but keeps the user from its commands; the run ends in every case.
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "ScriptedWindow.h"
#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/ProgressPane.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"

namespace {

const QString kFiveComments = QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml");
constexpr char16_t kReading[] = u"正在读取弹幕文件";

// A site-format file of count comments of some 300 bytes each.
bool WriteLargeFile(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray text(200, 'w');
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<information>\n");
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        file.write("<data><playTime>" + n + "</playTime><message fontsize=\"25\" " +
                   "color=\"16777215\" mode=\"1\">" + text + "</message><times>" + n +
                   "</times></data>\n");
    }
    file.write("</information>\n");
    return file.error() == QFileDevice::NoError;
}

// The document's window with a hook on the read's progress: the test acts once the read has
// got under way, as a user would while watching the bar.
class WatchedWindow : public ScriptedWindow {
public:
    using ScriptedWindow::ScriptedWindow;

    // Called at each report of the read after its start; the answer the frame gave.
    std::function<void(long long done, long long total)> onRead;
    long long lastRead = -1;
    long long fileSize = 0;

    bool ShowProgress(const CString& what, long long done, long long total) override {
        const bool goOn = ScriptedWindow::ShowProgress(what, done, total);
        if (what == CString(kReading)) {
            lastRead = done;
            fileSize = total;
            if (done > 0 && onRead) onRead(done, total);
        }
        return goOn;
    }
};

}  // namespace

class LoadCancelTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_scratch;
    QString m_large;
    std::unique_ptr<CSiftwellApp> m_app;
    std::unique_ptr<WatchedWindow> m_window;

    CMainFrame& Frame() { return m_app->MainFrame(); }
    CSiftwellDoc& Doc() { return m_app->Document(); }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
        // Some 16 MB: a read of many progress reports, long enough to act in.
        m_large = m_scratch.filePath(QStringLiteral("large.xml"));
        QVERIFY(WriteLargeFile(m_large, 55000));
    }
    void init() {
        ClearProgramSettings();
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell")}));
        m_window = std::make_unique<WatchedWindow>(Frame());
        Doc().SetWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    }
    void cleanup() {
        Doc().SetModifiedFlag(false);
        m_app.reset();
        m_window.reset();
    }

    void stopDuringTheRead_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void stopDuringTheRead() {
        QFETCH(QString, how);
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        Doc().SetTicked(2, 0);
        Frame().View()->selectRow(1);
        const auto subs = Doc().m_AllSubs;
        const auto history = Doc().m_ResultHistory;
        const CString openPath = Doc().m_strOpenPath;
        const QString title = Frame().windowTitle();
        const QStringList recent = m_app->RecentFiles().Files();

        bool locked = false;
        bool commandRefused = false;
        bool stopAsked = false;
        m_window->onRead = [&](long long, long long) {
            if (stopAsked) return;
            // While the read goes on, the list and the commands are locked.
            locked = !Frame().View()->isEnabled() &&
                     !Frame().CommandAction(ID_FILE_OPEN)->isEnabled() &&
                     !Frame().m_wndToolBar->isEnabled();
            commandRefused = !Frame().ExecuteCommand(ID_VIEW_ALL_SUBS);
            CProgressPane& pane = *Frame().Progress();
            if (how == "button") {
                // The button shows once the read has lasted half a second.
                if (!pane.CancelButton()->isVisible()) {
                    QTest::qSleep(60);
                    return;
                }
                QTest::mouseClick(pane.CancelButton(), Qt::LeftButton);
            } else if (how == "escape") {
                // Posted, so that it counts only if the window handles input during the read.
                QTimer::singleShot(0, &Frame(),
                                   [this] { QTest::keyClick(&Frame(), Qt::Key_Escape); });
                QTest::qSleep(40);
            } else {
                QTimer::singleShot(0, &Frame(), [this] { Frame().close(); });
                QTest::qSleep(40);
            }
            stopAsked = true;
        };
        m_window->m_answers.push_back(IDNO);  // open without saving the unticked comment
        QVERIFY(!m_app->OpenDocumentFile(m_large));

        QVERIFY(stopAsked);
        QVERIFY(locked);
        QVERIFY(commandRefused);
        QVERIFY(Doc().LastLoadCancelled());
        // The read stopped part-way.
        QVERIFY(m_window->lastRead > 0);
        QVERIFY(m_window->lastRead < m_window->fileSize);
        // The document and the window are as they were, and the user was not told of a failure.
        QCOMPARE(Doc().m_AllSubs.size(), subs.size());
        for (size_t i = 0; i < subs.size(); ++i) {
            QVERIFY(Doc().m_AllSubs[i] == subs[i]);
            QCOMPARE(Doc().m_AllSubs[i].ticked, subs[i].ticked);
        }
        QCOMPARE(Doc().m_ResultHistory, history);
        QCOMPARE(Doc().m_strOpenPath, openPath);
        QVERIFY(Doc().IsModified());
        QCOMPARE(Frame().windowTitle(), title);
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(m_app->RecentFiles().Files(), recent);
        QCOMPARE(m_window->m_messages.size(), size_t(1));  // the question, no failure
        QVERIFY(Frame().m_wndStatusBar->currentMessage().contains(QStringLiteral("已取消")));
        QVERIFY(Frame().isVisible());
        // The run is over: pane, cursor and commands are back.
        QVERIFY(!Frame().IsShowingProgress());
        QVERIFY(Frame().Progress()->isHidden());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(Frame().View()->isEnabled());
        QVERIFY(Frame().m_wndToolBar->isEnabled());
        QVERIFY(Frame().CommandAction(ID_FILE_OPEN)->isEnabled());
        QVERIFY(Frame().ExecuteCommand(ID_VIEW_ALL_SUBS));
    }

    // A read nobody stops loads the whole file, and the window comes back as after a stop.
    void readThatRunsToItsEnd() {
        QVERIFY(m_app->OpenDocumentFile(m_large));
        QCOMPARE(Doc().m_AllSubs.size(), size_t(55000));
        QCOMPARE(m_window->lastRead, m_window->fileSize);
        QVERIFY(!Frame().IsShowingProgress());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(Frame().View()->isEnabled());
        QVERIFY(Frame().CommandAction(ID_FILE_OPEN)->isEnabled());
        QVERIFY(!Doc().LastLoadCancelled());
    }

    // Escape outside a run that may be stopped is left to the window's widgets.
    void escapeWithoutARunChangesNothing() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QTest::keyClick(Frame().View(), Qt::Key_Escape);
        QVERIFY(!Frame().Progress()->IsCancelRequested());
        Frame().BeginProgress(false);
        QTest::keyClick(Frame().View(), Qt::Key_Escape);
        QVERIFY(Frame().ShowProgress(CString(u"正在保存弹幕"), 1, 2));
        QVERIFY(Frame().View()->isEnabled());
        Frame().EndProgress();
    }
};

QTEST_MAIN(LoadCancelTest)
#include "LoadCancelTest.moc"
