// SPDX-License-Identifier: MIT
#include "ui/VideoPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>

#include "document/SiftwellDoc.h"
#include "subtitles/AssConverter.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

namespace {

// Changes that come within this time of each other are exported once; with the export and
// the player's reload they reach the picture well within half a second.
constexpr int kExportDelayMs = 150;
// How long the player gets to quit before it is killed.
constexpr int kQuitWaitMs = 2000;

const char* const kVideoExtensions[] = {"mp4", "mkv", "flv", "webm", "avi", "mov",
                                        "m4v", "ts",  "wmv", "mpg",  "mpeg"};

}  // namespace

CVideoPlayer::CVideoPlayer(CSiftwellDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(kExportDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &CVideoPlayer::Export);
    connect(&m_connection, &CMpvConnection::connected, this, &CVideoPlayer::Connected);
    connect(&m_connection, &CMpvConnection::propertyChanged, this, &CVideoPlayer::PropertyChanged);
    connect(&m_process, &QProcess::finished, this, [this] {
        m_connection.Close();
        m_nTrack = 0;
        emit runningChanged(false);
    });
    m_doc.AddView(this);
}

CVideoPlayer::~CVideoPlayer() {
    m_doc.RemoveView(this);
    Stop();
}

QString CVideoPlayer::ProposedVideo(const QString& commentFile) {
    if (commentFile.isEmpty()) return {};
    const QFileInfo info(commentFile);
    const QString name = info.fileName();
    QStringList stems = {info.completeBaseName(), info.baseName()};
    static const QRegularExpression segment(QStringLiteral("_\\d+$"));
    for (const QString& stem : QStringList(stems)) {
        QString whole = stem;
        whole.remove(segment);
        stems << whole;
    }
    for (const QString& stem : stems)
        for (const char* extension : kVideoExtensions)
            for (const QString& candidate :
                 {stem + QLatin1Char('.') + QLatin1String(extension),
                  stem + QLatin1Char('.') + QString::fromLatin1(extension).toUpper()}) {
                const QFileInfo video(info.dir(), candidate);
                if (candidate != name && video.isFile()) return video.filePath();
            }
    return {};
}

void CVideoPlayer::OnPlayWithVideo() {
    if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty()) {
        // One literal, so that the catalogue tools find the whole text.
        // clang-format off
        Report(UiText(u"找不到播放器 mpv，无法与视频一起播放。请先安装它，例如在 Debian 和 Ubuntu 上：sudo apt install mpv"));
        // clang-format on
        return;
    }
    DocWindow* window = m_doc.GetWindow();
    if (!window) return;
    const QString proposed = ProposedVideo(ToQString(m_doc.m_strOpenPath));
    const QString folder = m_doc.m_strOpenPath.IsEmpty()
                               ? QString()
                               : QFileInfo(ToQString(m_doc.m_strOpenPath)).absolutePath();
    QStringList patterns;
    for (const char* extension : kVideoExtensions)
        patterns << QStringLiteral("*.") + QLatin1String(extension);
    const QString filter = UiText(u"Videos (%1)").arg(patterns.join(QLatin1Char(' '))) +
                           QLatin1Char('|') + patterns.join(QLatin1Char(';')) + QLatin1Char('|') +
                           UiText(u"All Files (*)") + QStringLiteral("|*||");
    CString video;
    if (!window->RunOpenDialog(ToCString(proposed.isEmpty() ? folder : proposed), ToCString(filter),
                               video))
        return;
    Play(ToQString(video));
}

bool CVideoPlayer::Play(const QString& video) {
    Stop();
    m_folder = std::make_unique<QTemporaryDir>();
    m_nTrack = 0;
    m_nVideoWidth = m_nVideoHeight = 0;
    m_subtitlePath.clear();
    m_strPlayedPath = m_doc.m_strOpenPath;
    QStringList arguments = {QStringLiteral("--input-ipc-server=") + SocketPath(),
                             // The mpv script of the tool stays out: the track comes from here.
                             QStringLiteral("--script-opts-append=commenttools-enabled=no"),
                             QStringLiteral("--force-window=yes"),
                             QStringLiteral("--keep-open=yes"), QStringLiteral("--idle=no")};
    arguments << m_extraArguments << QStringLiteral("--") << video;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("mpv"), arguments);
    if (!m_process.waitForStarted()) {
        Report(UiText(u"无法启动播放器 mpv：%1").arg(m_process.errorString()));
        return false;
    }
    emit runningChanged(true);
    m_connection.ConnectTo(SocketPath());
    return true;
}

void CVideoPlayer::Stop() {
    m_delay.stop();
    if (!IsRunning()) return;
    m_connection.Command({QStringLiteral("quit")});
    if (!m_process.waitForFinished(kQuitWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(kQuitWaitMs);
    }
    m_connection.Close();
}

QString CVideoPlayer::SocketPath() const {
    return m_folder ? m_folder->filePath(QStringLiteral("mpv.socket")) : QString();
}

void CVideoPlayer::SetSettings(const SubtitleSettings& settings) {
    m_settings = settings;
    Invalidate();
}

void CVideoPlayer::Invalidate() {
    if (m_connection.IsConnected()) m_delay.start();
}

void CVideoPlayer::OnUpdate(CViewBase*, long, void*) {
    if (IsRunning() && m_doc.m_strOpenPath != m_strPlayedPath) {
        Stop();
        return;
    }
    Invalidate();
}

void CVideoPlayer::SeekTo(double seconds) {
    if (!m_bFollowsSelection || !m_connection.IsConnected()) return;
    m_connection.Command({QStringLiteral("seek"), seconds, QStringLiteral("absolute+exact")});
}

void CVideoPlayer::Connected() {
    for (const char* property : {"dwidth", "dheight", "time-pos"})
        m_connection.Observe(QString::fromLatin1(property));
}

void CVideoPlayer::PropertyChanged(const QString& name, const QJsonValue& data) {
    if (name == QLatin1String("time-pos")) {
        if (data.isDouble()) emit positionChanged(data.toDouble());
        return;
    }
    const int size = data.isDouble() ? data.toInt() : 0;
    const int previous = name == QLatin1String("dwidth") ? m_nVideoWidth : m_nVideoHeight;
    (name == QLatin1String("dwidth") ? m_nVideoWidth : m_nVideoHeight) = size;
    // The first known size, or a new one, gives a new conversion.
    if (size != previous && m_nVideoWidth > 0 && m_nVideoHeight > 0) Export();
}

void CVideoPlayer::Export() {
    if (!m_connection.IsConnected() || m_nVideoWidth <= 0 || m_nVideoHeight <= 0) return;
    SubtitleSettings settings = m_settings;
    settings.videoWidth = m_nVideoWidth;
    settings.videoHeight = m_nVideoHeight;
    CAssConverter converter(settings);
    m_doc.AddTickedTo(converter);
    // A new file each time: the player keeps the old track until the new one is in.
    const QString file =
        m_folder->filePath(QStringLiteral("comments-%1.ass").arg(++m_nExports % 2));
    AssWriteResult result;
    if (converter.WriteToFile(ToCString(file), result) != 0) {
        Report(ToQString(DescribeAssWriteFailure(ToCString(file), result)));
        return;
    }
    m_subtitlePath = file;
    ShowTrack(file);
}

// Adds file as the selected track titled "弹幕", then removes the track it replaces (mpv's
// sub-reload would drop the title). The video's own subtitles become the secondary track.
void CVideoPlayer::ShowTrack(const QString& file) {
    const QString title = UiText(u"弹幕");
    const bool first = m_nTrack == 0;
    m_connection.Command(
        {QStringLiteral("get_property"), QStringLiteral("sid")},
        [this, file, title, first](bool ok, const QJsonValue& own) {
            const int ownTrack = ok && own.isDouble() ? own.toInt() : 0;
            m_connection.Command(
                {QStringLiteral("sub-add"), file, QStringLiteral("select"), title});
            m_connection.Command(
                {QStringLiteral("get_property"), QStringLiteral("sid")},
                [this, first, ownTrack](bool added, const QJsonValue& track) {
                    if (!added || !track.isDouble()) return;
                    const int old = m_nTrack;
                    m_nTrack = track.toInt();
                    if (!first && old != 0 && old != m_nTrack)
                        m_connection.Command({QStringLiteral("sub-remove"), old});
                    if (first && ownTrack != 0)
                        m_connection.Command({QStringLiteral("set_property"),
                                              QStringLiteral("secondary-sid"), ownTrack});
                });
        });
}

void CVideoPlayer::Report(const QString& text) {
    if (DocWindow* window = m_doc.GetWindow())
        window->MessageBox(ToCString(text), CString(), MB_OK | MB_ICONWARNING);
}
