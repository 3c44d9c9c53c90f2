// SPDX-License-Identifier: MIT
// The preview: a dockable pane that shows the ticked comments as the subtitle file would
// play them, at a time chosen with a slider or a time box, or playing in real time.
#pragma once

#include <QDockWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <optional>

#include "document/ViewBase.h"
#include "subtitles/PreviewRenderer.h"
#include "subtitles/SubtitleSettings.h"

class CSiftwellDoc;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

class CPreviewPane : public QDockWidget, public CViewBase {
    Q_OBJECT
public:
    // A hidden pane over doc's ticked comments with the default settings, at time 0; it
    // registers with doc as a view.
    explicit CPreviewPane(CSiftwellDoc& doc, QWidget* parent = nullptr);
    ~CPreviewPane() override;

    // Lays the comments out again with settings (before the next frame is drawn).
    void SetSettings(const SubtitleSettings& settings);
    // The document's views refresh: as Invalidate.
    void OnUpdate(CViewBase* sender, long hint, void* hintObject) override;
    // The comments changed (ticks, times, another file): a shown pane lays them out again
    // shortly, a hidden one when it shows.
    void Invalidate();
    // Draws the picture file behind the comments (scaled to the frame), or the dark colour
    // for an empty path, and keeps the choice in the settings. False, with the colour, when
    // the file is no picture Qt reads.
    bool SetBackgroundPicture(const QString& path);
    // The size of the background picture (a frame of the video, so the video's size), or
    // nothing when there is none or it cannot be read.
    std::optional<QSize> PictureSize() const;

    // Moves to seconds (within 0 and the end of the last comment) and draws that frame; a
    // hidden pane only keeps the time.
    void SeekTo(double seconds);
    // The time shown, in seconds.
    double Position() const { return m_position; }
    // The end of the last comment, in seconds.
    double Length() const { return m_length; }
    // Starts or stops playing in real time from the current position.
    // Playing stops by itself at the end of the last comment.
    void SetPlaying(bool playing);
    bool IsPlaying() const { return m_timer.isActive(); }
    // The frame drawn last, at the configured video size.
    const QImage& Frame() const { return m_frame; }
    // Lays out now if the comments or settings changed since the last layout.
    void LayOutIfNeeded();

protected:
    // Shown: lays out if needed and draws. Resized: scales the frame to the new size.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw();
    void ShowScaled();
    void Advance();
    void ChoosePicture();
    bool ApplyPicture();

    CSiftwellDoc& m_doc;
    SubtitleSettings m_settings;
    CPreviewRenderer m_renderer;
    QString m_picturePath;
    QImage m_frame;
    double m_position = 0;
    double m_length = 0;
    bool m_dirty = true;
    QTimer m_timer;        // a frame per tick while playing
    QTimer m_layoutDelay;  // gathers a burst of changes into one layout
    QElapsedTimer m_clock;
    double m_playStart = 0;

    QLabel* m_pScreen;
    QSlider* m_pSlider;
    QDoubleSpinBox* m_pTimeBox;
    QPushButton* m_pPlay;
    QPushButton* m_pPicture;
};
