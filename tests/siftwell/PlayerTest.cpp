// SPDX-License-Identifier: MIT
// Tools > 与视频一起播放… with a real, headless mpv: the ticked comments as the player's track
// "弹幕", a tick that takes a comment out of the frame, the player following the selected row
// and the preview following the player, the player ended with the document, the proposed
// video, and the message without mpv.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "ScriptedWindow.h"
#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "tests/mpv/MpvSession.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/MainFrame.h"
#include "ui/PreviewPane.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"
#include "ui/VideoPlayer.h"

using namespace mpvtest;

namespace {

// Two top comments: 甲 at 1 s, 乙 at 4 s.
constexpr char kComments[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<i><chatid>1</chatid>\n"
    "<d p=\"1.0,5,25,16777215,1600000000,0,abc,1\">甲甲甲甲</d>\n"
    "<d p=\"4.0,5,25,16777215,1600000000,0,abc,2\">乙乙乙乙</d>\n</i>\n";

// Waits, with the program's events running, until check is true.
bool WaitWithEvents(const std::function<bool()>& check, double seconds = 20) {
    return WaitUntil(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return check();
        },
        seconds);
}

}  // namespace

class PlayerTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_settings;
    QTemporaryDir m_scratch;
    std::unique_ptr<CSiftwellApp> m_app;
    std::unique_ptr<ScriptedWindow> m_script;
    QString m_video, m_comments;
    Client m_client;

    CMainFrame& Frame() { return m_app->MainFrame(); }
    CSiftwellDoc& Doc() { return m_app->Document(); }
    CVideoPlayer& Player() { return *Frame().Player(); }

    // Opens the comment file and plays the video through the command, headless.
    void StartPlaying() {
        QVERIFY(m_app->OpenDocumentFile(m_comments));
        Player().SetExtraArguments({QStringLiteral("--no-config"), QStringLiteral("--vo=null"),
                                    QStringLiteral("--ao=null"), QStringLiteral("--pause"),
                                    QStringLiteral("--no-terminal"),
                                    QStringLiteral("--screenshot-format=png")});
        m_script->m_openPaths.push_back(ToCString(m_video));
        QVERIFY(Frame().ExecuteCommand(ID_TOOLS_PLAY_WITH_VIDEO));
        QVERIFY(Player().IsRunning());
        QVERIFY(m_client.Connect(Player().SocketPath().toStdString()));
        QVERIFY(WaitWithEvents([&] {
            bool selected = false;
            return m_client.TrackTitled("弹幕", &selected) && selected;
        }));
    }

    // The primary subtitle text at seconds, once the paused player shows it.
    std::string TextAt(double seconds) {
        if (!m_client.SeekTo(seconds)) return "(no seek)";
        std::string text;
        WaitWithEvents(
            [&] { return !(text = m_client.GetString("sub-text").value_or("")).empty(); }, 1.0);
        return text;
    }

    // The pixels the subtitles add to the current frame.
    Box SubtitlePixels() {
        Picture with, without;
        const std::string folder = m_scratch.path().toStdString();
        if (!m_client.Set("sub-visibility", "true") ||
            !m_client.Screenshot(folder + "/with.png", true, with) ||
            !m_client.Set("sub-visibility", "false") ||
            !m_client.Screenshot(folder + "/without.png", true, without))
            return {};
        m_client.Set("sub-visibility", "true");
        return Difference(with, without);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
        if (!Installed("mpv") || !Installed("ffmpeg"))
            QSKIP("mpv or ffmpeg is not installed (scripts/install-deps.sh installs them)");
        m_video = m_scratch.filePath(QStringLiteral("episode.mp4"));
        // Black, so that nothing in the picture moves between two screenshots.
        QVERIFY(MakeVideo(m_video.toStdString(), 640, 360, 8, "color=c=black"));
        m_comments = m_scratch.filePath(QStringLiteral("episode.xml"));
        std::ofstream(m_comments.toStdString()) << kComments;
    }

    void init() {
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell")}));
        m_script = std::make_unique<ScriptedWindow>(Frame());
        Doc().SetWindow(m_script.get());
    }

    void cleanup() {
        m_client.Close();
        m_app.reset();
        m_script.reset();
    }

    void tickTakesTheCommentOutOfThePlayersFrame() {
        StartPlaying();
        QCOMPARE(TextAt(1.2), std::string("甲甲甲甲"));
        QVERIFY(!SubtitlePixels().Empty());

        CSiftwellView& view = *Frame().View();
        const QModelIndex first = view.model()->index(0, 0);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(view.model()->setData(first, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(
            WaitWithEvents([&] { return m_client.GetString("sub-text").value_or("").empty(); }));
        // Reported, not checked: the time depends on the machine's load.
        qInfo("the untick reached the player's picture after %lld ms", clock.elapsed());
        QVERIFY(std::abs(m_client.GetNumber("time-pos").value_or(-1) - 1.2) < 0.05);
        QVERIFY(SubtitlePixels().Empty());
        QCOMPARE(TextAt(4.2), std::string("乙乙乙乙"));  // the ticked one stays

        // Undo of a query, a time shift: every change reaches the player.
        Doc().ShiftSubs(2.0);
        QVERIFY(WaitWithEvents([&] { return TextAt(6.2) == "乙乙乙乙"; }));
        QCOMPARE(m_client.TrackTitled("弹幕"), m_client.GetNumber("sid"));
    }

    void selectedRowSeeksThePlayerAndThePreviewFollowsIt() {
        StartPlaying();
        CSiftwellView& view = *Frame().View();
        view.setCurrentIndex(view.model()->index(1, 0));
        QVERIFY(WaitWithEvents(
            [&] { return std::abs(m_client.GetNumber("time-pos").value_or(0) - 4.0) < 0.05; }));
        QVERIFY(
            WaitWithEvents([&] { return std::abs(Frame().Preview()->Position() - 4.0) < 0.05; }));

        QVERIFY(m_client.SeekTo(2.5));
        QVERIFY(
            WaitWithEvents([&] { return std::abs(Frame().Preview()->Position() - 2.5) < 0.05; }));

        // The toggle turns the seeking off.
        QVERIFY(Frame().ExecuteCommand(ID_TOOLS_PLAYER_FOLLOWS_SELECTION));
        QVERIFY(!Frame().CommandAction(ID_TOOLS_PLAYER_FOLLOWS_SELECTION)->isChecked());
        const double before = m_client.GetNumber("time-pos").value_or(-1);
        view.setCurrentIndex(view.model()->index(0, 0));
        QTest::qWait(300);
        // Still where it was (give or take the frame a paused player settles on), not at 1 s.
        QVERIFY(std::abs(m_client.GetNumber("time-pos").value_or(-1) - before) < 0.1);
    }

    void closingTheDocumentEndsThePlayer() {
        StartPlaying();
        QVERIFY(Frame().ExecuteCommand(ID_FILE_NEW));
        QVERIFY(WaitWithEvents([&] { return !Player().IsRunning(); }, 5));
    }

    void closingSiftwellEndsThePlayer() {
        StartPlaying();
        Frame().close();
        m_app.reset();
        // The player's socket closes with it.
        QVERIFY(WaitUntil([&] { return !m_client.Get("pid"); }, 5));
    }

    void proposedVideoIsTheOneNamedAfterTheCommentFile_data() {
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("same name") << "ep1.xml"
                                   << "ep1.mp4"
                                   << "ep1.mp4";
        QTest::newRow("dotted") << "ep1.danmaku.xml"
                                << "ep1.mkv"
                                << "ep1.mkv";
        QTest::newRow("segment") << "ep1_01.pb"
                                 << "ep1.flv"
                                 << "ep1.flv";
        QTest::newRow("upper case") << "ep1.comments.json"
                                    << "ep1.MP4"
                                    << "ep1.MP4";
        QTest::newRow("another video") << "ep1.xml"
                                       << "ep10.mp4"
                                       << "";
        QTest::newRow("not a video") << "ep1.xml"
                                     << "ep1.srt"
                                     << "";
    }
    void proposedVideoIsTheOneNamedAfterTheCommentFile() {
        QFETCH(QString, comments);
        QFETCH(QString, video);
        QFETCH(QString, proposed);
        QTemporaryDir folder;
        for (const QString& name : {comments, video})
            std::ofstream(folder.filePath(name).toStdString());
        QCOMPARE(CVideoPlayer::ProposedVideo(folder.filePath(comments)),
                 proposed.isEmpty() ? QString() : folder.filePath(proposed));
    }

    void withoutMpvTheCommandSaysHowToInstallIt() {
        QVERIFY(m_app->OpenDocumentFile(m_comments));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", m_scratch.path().toUtf8());
        const bool ran = Frame().ExecuteCommand(ID_TOOLS_PLAY_WITH_VIDEO);
        qputenv("PATH", path);
        QVERIFY(ran);
        QVERIFY(!Player().IsRunning());
        QCOMPARE(m_script->m_messages.size(), size_t(1));
        const QString message = ToQString(m_script->m_messages[0]);
        QVERIFY2(message.contains(QStringLiteral("sudo apt install mpv")), qPrintable(message));
    }
};

QTEST_MAIN(PlayerTest)
#include "PlayerTest.moc"
