// SPDX-License-Identifier: MIT
// Turns the signals that end a session (SIGTERM at logout or shutdown, SIGHUP when the terminal
// goes) into a Qt signal on the user-interface thread, so that the program can keep the user's
// unsaved work before it ends instead of dying at once.
#pragma once

#include <QObject>

class QSocketNotifier;

class CTerminationWatch : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM and SIGHUP from here on (one watch at a time; a second one catches
    // nothing). A signal that was ignored stays ignored.
    explicit CTerminationWatch(QObject* parent = nullptr);
    // Gives both signals their earlier handling back; a signal that comes after this ends the
    // process as it would have without the watch.
    ~CTerminationWatch() override;
    CTerminationWatch(const CTerminationWatch&) = delete;
    CTerminationWatch& operator=(const CTerminationWatch&) = delete;

signals:
    // The process was asked to end (emitted once control returns to the event loop).
    void terminationRequested(int signal);

private:
    QSocketNotifier* m_pNotifier = nullptr;
    int m_nReadEnd = -1;
};
