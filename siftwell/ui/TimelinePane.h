// SPDX-License-Identifier: MIT
// The timeline: comments per stretch of play time, all of them in a muted colour and the
// current results over them in the highlight colour, on a minutes:seconds axis. Hovering
// tells a bucket's range and counts; a click picks the first result at that time; a drag
// narrows the results to the dragged range. Keyboard: Left/Right (with Shift to stretch a
// range), Home/End, then Enter or Space as a click or a drag.
#pragma once

#include <QColor>
#include <QWidget>

#include "document/Timeline.h"
#include "document/ViewBase.h"

class CSiftwellDoc;

class CTimelinePane : public QWidget, public CViewBase {
    Q_OBJECT
public:
    // How counts become bar heights: in proportion, by square root or by log(1 + count).
    enum class Scale { Linear, SquareRoot, Logarithmic };
    // The bars' colours: all comments, and the current results over them.
    struct BarColors {
        QColor all;
        QColor results;
    };

    // A pane over doc's records; registers with doc as a view.
    explicit CTimelinePane(CSiftwellDoc& doc, QWidget* parent = nullptr);
    ~CTimelinePane() override;

    // Counts the buckets again for the document's results and repaints; arguments ignored.
    void OnUpdate(CViewBase* sender, long hint, void* hintObject) override;

    // The buckets shown.
    const TimeBuckets& Buckets() const { return m_timeline.Buckets(); }
    // The bucket drawn at x (widget coordinates, clamped to the ends); -1 with no buckets.
    int BucketAt(int x) const;
    // The horizontal middle of bucket, in widget coordinates.
    int BucketCentre(int bucket) const;
    // The hover text of bucket: its time range and both counts.
    QString BucketText(int bucket) const;
    // play time as minutes:seconds ("-0:03", "75:00"); with tenths when tenths is true.
    static QString MinutesSeconds(double seconds, bool tenths);

    // The scale of the bars, kept in the settings ("Timeline/Scale"; linear when none).
    Scale GetScale() const { return m_scale; }
    // Draws with scale from now on and keeps it in the settings.
    void SetScale(Scale scale);
    // The height in pixels of a bar of value under scale, for peak filling height: 0 for 0,
    // at least 1 for any count above it.
    static int BarHeight(int value, int peak, int height, Scale scale);
    // The bar colours in palette: all comments in the window colour moved a third towards its
    // text; results in the highlight colour, moved towards black (or white on a dark window)
    // until it keeps a contrast of at least 3 with the window and of 1.5 with the other bars.
    static BarColors BarColorsOf(const QPalette& palette);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user picked row (a row of the comment list) on the timeline.
    void rowChosen(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect PlotRect() const;
    int MaxBuckets() const;
    void Recount();
    // A click on one bucket picks its first result; a range of buckets narrows the results.
    void Choose(int first, int last);
    void ShowBucketText(int bucket);

    CSiftwellDoc& m_doc;
    Timeline m_timeline;
    // The bucket a drag started on and the one it reached; -1 while no drag runs.
    int m_nDragFrom = -1;
    int m_nDragTo = -1;
    // The keyboard's bucket and the other end of its range (the same bucket: no range).
    int m_nCursor = 0;
    int m_nAnchor = 0;
    Scale m_scale;
};
