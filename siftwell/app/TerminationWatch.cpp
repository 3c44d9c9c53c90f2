// SPDX-License-Identifier: MIT
#include "app/TerminationWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The pipe's write end while a watch is on; -1 otherwise.
std::atomic<int> g_writeEnd{-1};
struct sigaction g_previous[std::size(kSignals)];
bool g_caught[std::size(kSignals)];

// Only async-signal-safe calls: one byte into the pipe. With no watch on (a handler installed
// later may still call this one), the default action ends the process once the handler returns.
void OnTermination(int signal) {
    const int savedErrno = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    } else {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    errno = savedErrno;
}

}  // namespace

CTerminationWatch::CTerminationWatch(QObject* parent) : QObject(parent) {
    int ends[2];
    if (g_writeEnd.load() >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_nReadEnd = ends[0];
    g_writeEnd.store(ends[1]);
    m_pNotifier = new QSocketNotifier(m_nReadEnd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(m_nReadEnd, &byte, 1) == 1) emit terminationRequested(byte);
    });
    struct sigaction handler {};
    handler.sa_handler = OnTermination;
    handler.sa_flags = SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        g_caught[i] =
            ::sigaction(kSignals[i], nullptr, &g_previous[i]) == 0 &&
            ((g_previous[i].sa_flags & SA_SIGINFO) || g_previous[i].sa_handler != SIG_IGN);
        if (g_caught[i]) ::sigaction(kSignals[i], &handler, nullptr);
    }
}

CTerminationWatch::~CTerminationWatch() {
    if (m_nReadEnd < 0) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        // A handler installed after this one keeps its place; it may still call this one,
        // which then does what the default would.
        if (g_caught[i] && ::sigaction(kSignals[i], nullptr, &current) == 0 &&
            !(current.sa_flags & SA_SIGINFO) && current.sa_handler == OnTermination)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    const int writeEnd = g_writeEnd.exchange(-1);
    ::close(writeEnd);
    ::close(m_nReadEnd);
}
