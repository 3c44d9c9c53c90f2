// SPDX-License-Identifier: MIT
// A view of a document: it rebuilds what it shows when the document says so.
#pragma once

class CViewBase {
public:
    virtual ~CViewBase() = default;
    // Called by CDocumentBase::UpdateAllViews for every view but the sender.
    virtual void OnUpdate(CViewBase* sender, long hint, void* hintObject) = 0;
};
