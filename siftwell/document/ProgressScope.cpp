// SPDX-License-Identifier: MIT
#include "document/ProgressScope.h"

#include "messages/Translate.h"

ProgressScope::ProgressScope(DocWindow* window, bool cancellable) : m_pWindow(window) {
    if (m_pWindow) m_pWindow->BeginProgress(cancellable);
}

ProgressScope::~ProgressScope() {
    if (m_pWindow) m_pWindow->EndProgress();
}

bool ProgressScope::Show(const char16_t* what, std::uint64_t done, std::uint64_t total) {
    if (m_bStopped || !m_pWindow) return !m_bStopped;
    m_bStopped = !m_pWindow->ShowProgress(Tr(what), static_cast<long long>(done),
                                          static_cast<long long>(total));
    return !m_bStopped;
}
