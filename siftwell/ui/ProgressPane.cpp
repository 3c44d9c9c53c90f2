// SPDX-License-Identifier: MIT
#include "ui/ProgressPane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "ui/UiText.h"

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kRepaintMs = 50;
// Events are handled this often during cancellable work: a click or a key is answered at
// once, and the work loses little to it.
constexpr int kEventsMs = 30;

}  // namespace

CProgressPane::CProgressPane(QStatusBar& statusBar, QWidget& window)
    : QWidget(&statusBar), m_statusBar(statusBar), m_window(window) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pBar = new QProgressBar(this);
    m_pBar->setMaximumWidth(200);
    m_pCancel = new QPushButton(UiText(u"取消"), this);
    m_pCancel->setToolTip(UiText(u"停止读取文件，保留原来打开的文件（Esc）"));
    m_pCancel->setFocusPolicy(Qt::NoFocus);
    m_pCancel->hide();
    layout->addWidget(m_pBar);
    layout->addWidget(m_pCancel);
    connect(m_pCancel, &QPushButton::clicked, this, &CProgressPane::Cancel);
    hide();
}

void CProgressPane::Begin(bool cancellable) {
    if (!m_bRunning) {
        // The wait cursor goes up at once; the pane only for work that lasts.
        m_bRunning = true;
        m_bCancelRequested = false;
        m_clock.start();
        m_lastPaint.invalidate();
        m_lastEvents.start();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (cancellable && !m_bCancellable) {
        m_bCancellable = true;
        qApp->installEventFilter(this);
        emit lockedChanged(true);
    }
    HandleEvents();
}

bool CProgressPane::Show(const QString& what, long long done, long long total) {
    if (!m_bRunning) Begin(false);
    if (m_clock.elapsed() >= kShowAfterMs &&
        (!m_lastPaint.isValid() || m_lastPaint.elapsed() >= kRepaintMs)) {
        m_lastPaint.start();
        if (total > 0) {
            m_pBar->setRange(0, 1000);
            m_pBar->setValue(static_cast<int>(done * 1000 / total));
        } else {
            m_pBar->setRange(0, 0);
        }
        m_pCancel->setVisible(m_bCancellable);
        show();
        m_statusBar.showMessage(what);
        HandleEvents();
    } else if (m_lastEvents.elapsed() >= kEventsMs) {
        HandleEvents();
    }
    return !m_bCancelRequested;
}

void CProgressPane::End() {
    if (!m_bRunning) return;
    m_bRunning = false;
    m_clock.invalidate();
    hide();
    m_pCancel->hide();
    m_statusBar.clearMessage();
    QApplication::restoreOverrideCursor();
    if (m_bCancellable) {
        m_bCancellable = false;
        qApp->removeEventFilter(this);
        emit lockedChanged(false);
    }
}

void CProgressPane::Cancel() {
    if (IsCancellable()) m_bCancelRequested = true;
}

// Work that cannot be stopped lets the window paint but keeps input waiting until it ends;
// cancellable work takes input too, since the window has locked what input could change.
void CProgressPane::HandleEvents() {
    m_lastEvents.start();
    QCoreApplication::processEvents(m_bCancellable ? QEventLoop::AllEvents
                                                   : QEventLoop::ExcludeUserInputEvents);
}

bool CProgressPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_window) {
        Cancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
