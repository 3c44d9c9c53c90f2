// SPDX-License-Identifier: MIT
// Tools > 与视频一起播放…: an mpv player started on a video, showing the comments Save would
// write (the ticked ones) as its subtitle track at the video's size. Every change of the
// document reaches the player shortly after, at the same position; a selected row can seek
// the player to its comment; the player's time is announced for the preview.
#pragma once

#include <QObject>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

#include "document/ViewBase.h"
#include "platform/CString.h"
#include "subtitles/SubtitleSettings.h"
#include "ui/MpvConnection.h"

class CSiftwellDoc;

class CVideoPlayer : public QObject, public CViewBase {
    Q_OBJECT
public:
    // A player of doc's comments, not running yet; it registers with doc as a view.
    explicit CVideoPlayer(CSiftwellDoc& doc, QObject* parent = nullptr);
    // Ends the player it started.
    ~CVideoPlayer() override;

    // The command: asks the document's window for a video, proposing one beside the open file
    // (see ProposedVideo), and plays it. Without mpv installed, a message says how to install
    // it. A cancelled dialog does nothing.
    void OnPlayWithVideo();
    // Ends a running player and starts one on video. False, after a message, when mpv cannot
    // be started.
    bool Play(const QString& video);
    // Ends the player (asks it to quit, then kills it); nothing when none runs.
    void Stop();
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }

    // The settings the comments are converted with (their frame is the video's).
    void SetSettings(const SubtitleSettings& settings);
    // The displayed size of the video playing, once the player told it; else nothing.
    std::optional<QSize> VideoSize() const {
        if (!IsRunning() || m_nVideoWidth <= 0 || m_nVideoHeight <= 0) return std::nullopt;
        return QSize(m_nVideoWidth, m_nVideoHeight);
    }
    // The comments changed (ticks and everything the document announces): the player gets
    // them again shortly, at most once per burst of changes.
    void Invalidate();
    // The document's views refresh: Invalidate; a document that shows another file (or none)
    // ends the player.
    void OnUpdate(CViewBase* sender, long hint, void* hintObject) override;

    // Seeks the player to seconds when it runs and follows the selection.
    void SeekTo(double seconds);
    // Whether selecting a row seeks the player (on at first).
    void SetFollowsSelection(bool follows) { m_bFollowsSelection = follows; }
    bool FollowsSelection() const { return m_bFollowsSelection; }

    // Options given to mpv before the video (tests make it headless so).
    void SetExtraArguments(const QStringList& arguments) { m_extraArguments = arguments; }
    // The player's IPC socket while it runs.
    QString SocketPath() const;
    // The subtitle file the player shows; empty before the first one is written.
    QString SubtitlePath() const { return m_subtitlePath; }

    // The video beside commentFile with the same name: its name without the extension, or
    // without what follows the first dot, or without a "_01" segment number, followed by a
    // video extension (.mp4, .mkv, .flv, .webm, ...). Empty when there is none.
    static QString ProposedVideo(const QString& commentFile);

signals:
    // The player's time changed (playing or seeking).
    void positionChanged(double seconds);
    // The player started or ended.
    void runningChanged(bool running);

private:
    void Connected();
    void PropertyChanged(const QString& name, const QJsonValue& data);
    void Export();
    void ShowTrack(const QString& file);
    void Report(const QString& text);

    CSiftwellDoc& m_doc;
    SubtitleSettings m_settings;
    QProcess m_process;
    CMpvConnection m_connection;
    QTimer m_delay;  // gathers a burst of changes into one export
    std::unique_ptr<QTemporaryDir> m_folder;
    QStringList m_extraArguments;
    CString m_strPlayedPath;  // the comment file open when the player started
    QString m_subtitlePath;
    int m_nVideoWidth = 0;
    int m_nVideoHeight = 0;
    int m_nTrack = 0;  // the comment track's id; 0 before it is added
    int m_nExports = 0;
    bool m_bFollowsSelection = true;
};
