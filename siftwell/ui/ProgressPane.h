// SPDX-License-Identifier: MIT
// The status bar's report of long work: the wait cursor at once, then, once the work has
// lasted half a second, a bar with the step's text and, for work the user may stop, a Cancel
// button beside it (Escape does the same). While cancellable work goes on, the window's
// events are handled, so that it repaints and its menus open.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;
class QPushButton;
class QStatusBar;

class CProgressPane : public QWidget {
    Q_OBJECT
public:
    // A hidden pane that shows the steps' texts in statusBar; Escape counts while a key goes
    // to a widget of window.
    CProgressPane(QStatusBar& statusBar, QWidget& window);

    // Starts a run (a run already on goes on, cancellable if either is). While a cancellable
    // run is on, lockedChanged(true) asks the window to keep the user from its commands.
    void Begin(bool cancellable);
    // Shows the step: done of total (total 0: busy without a measure), the bar repainted at
    // most every 50 ms; starts a run that cannot be stopped when none is on. False once the
    // user has asked to stop a cancellable run.
    bool Show(const QString& what, long long done, long long total);
    // Ends the run: the pane and the step's text go, the cursor comes back, the window's
    // commands are given back. Nothing without a run.
    void End();
    // Asks a cancellable run to stop; nothing otherwise.
    void Cancel();

    // Whether a run is on, and whether the user may stop it.
    bool IsRunning() const { return m_bRunning; }
    bool IsCancellable() const { return m_bRunning && m_bCancellable; }
    // Whether the user has asked the run to stop.
    bool IsCancelRequested() const { return m_bCancelRequested; }
    QProgressBar* Bar() const { return m_pBar; }
    QPushButton* CancelButton() const { return m_pCancel; }

signals:
    // A cancellable run began (true) or ended (false).
    void lockedChanged(bool locked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HandleEvents();

    QStatusBar& m_statusBar;
    QWidget& m_window;
    QProgressBar* m_pBar;
    QPushButton* m_pCancel;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastPaint;
    QElapsedTimer m_lastEvents;
    bool m_bRunning = false;
    bool m_bCancellable = false;
    bool m_bCancelRequested = false;
};
