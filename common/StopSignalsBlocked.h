// SPDX-License-Identifier: MIT
// The signals that stop a process and that the temporary files must not outlive, and a guard
// that holds them off while a step that must not be cut off runs.
#pragma once

#include <pthread.h>
#include <signal.h>

// SIGINT, SIGTERM, SIGHUP and SIGQUIT.
inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Blocks the stop signals in the calling thread for its lifetime; one that arrives meanwhile
// is handled when the guard ends.
class StopSignalsBlocked {
public:
    StopSignalsBlocked() {
        sigset_t stop;
        sigemptyset(&stop);
        for (const int signal : kStopSignals) sigaddset(&stop, signal);
        pthread_sigmask(SIG_BLOCK, &stop, &m_old);
    }
    ~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t m_old;
};
