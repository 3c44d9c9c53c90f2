// SPDX-License-Identifier: MIT
// One long operation of the document as its window shows it: begun when the scope is made,
// ended when it goes, whichever way the operation leaves.
#pragma once

#include <cstdint>

#include "document/DocWindow.h"

class ProgressScope {
public:
    // Begins the window's progress run; cancellable when the user may stop the work. A null
    // window shows nothing and never stops.
    ProgressScope(DocWindow* window, bool cancellable);
    // Ends the window's progress run.
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // Shows the step what at done of total (see DocWindow::ShowProgress). False once the user
    // has asked to stop; every later call then shows nothing and answers false too.
    bool Show(const char16_t* what, std::uint64_t done, std::uint64_t total);
    // True once the user has asked to stop.
    bool Stopped() const { return m_bStopped; }

private:
    DocWindow* m_pWindow;
    bool m_bStopped = false;
};
