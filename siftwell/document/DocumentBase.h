// SPDX-License-Identifier: MIT
// The document side of the document/view pattern: its views and its modified flag.
#pragma once

#include <algorithm>
#include <vector>

#include "document/CommandTarget.h"
#include "document/ViewBase.h"

class CDocumentBase : public CCommandTarget {
public:
    // Adds a view that UpdateAllViews reaches; a view added twice is kept once.
    void AddView(CViewBase* view) {
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            m_views.push_back(view);
    }
    void RemoveView(CViewBase* view) { std::erase(m_views, view); }
    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CViewBase* sender, long hint = 0, void* hintObject = nullptr) {
        for (CViewBase* view : m_views)
            if (view != sender) view->OnUpdate(sender, hint, hintObject);
    }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

private:
    std::vector<CViewBase*> m_views;
    bool m_bModified = false;
};
