// SPDX-License-Identifier: MIT
#include "common/TempFileRegistry.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "common/StopSignalsBlocked.h"

namespace {

constexpr int kSlots = 32;

enum SlotState : int { Free, Filling, File, Folder };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};

Slot g_slots[kSlots];
struct sigaction g_previous[sizeof kStopSignals / sizeof kStopSignals[0]];
std::once_flag g_installed;

void RemoveListed(int state) {
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) != state) continue;
        if (state == File)
            ::unlink(slot.path);
        else
            ::rmdir(slot.path);
    }
}

void OnStopSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    RemoveListed(File);
    RemoveListed(Folder);
    for (size_t i = 0; i < sizeof kStopSignals / sizeof kStopSignals[0]; ++i) {
        if (kStopSignals[i] != signal) continue;
        const struct sigaction& previous = g_previous[i];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        } else {
            // Blocked while this handler runs: the default action follows its return.
            ::sigaction(signal, &previous, nullptr);
            ::raise(signal);
        }
    }
    errno = savedErrno;
}

void Install() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
        ::sigaction(SIGXFSZ, &ignore, nullptr);

    struct sigaction handler {};
    handler.sa_sigaction = OnStopSignal;
    handler.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (const int signal : kStopSignals) ::sigaddset(&handler.sa_mask, signal);
    for (size_t i = 0; i < sizeof kStopSignals / sizeof kStopSignals[0]; ++i) {
        struct sigaction& previous = g_previous[i];
        if (::sigaction(kStopSignals[i], nullptr, &previous) != 0) continue;
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(kStopSignals[i], &handler, nullptr);
    }
}

}  // namespace

void TempFileRegistry::Prepare() { std::call_once(g_installed, Install); }

int TempFileRegistry::Register(const std::string& path, bool folder) {
    Prepare();
    if (path.empty() || path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (!g_slots[i].state.compare_exchange_strong(expected, Filling)) continue;
        ::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(folder ? Folder : File, std::memory_order_release);
        return i;
    }
    return -1;
}

void TempFileRegistry::Unregister(int slot) {
    if (slot >= 0 && slot < kSlots) g_slots[slot].state.store(Free, std::memory_order_release);
}
