// SPDX-License-Identifier: MIT
// The document's window in the tool: it has no dialogs and no query toolbar (the tool runs
// its queries directly), and passes progress to the terminal line.
#pragma once

#include "document/DocWindow.h"
#include "tools/splicer/ProgressLine.h"

class ToolWindow : public DocWindow {
public:
    // Progress the document reports goes to progress.
    explicit ToolWindow(ProgressLine& progress) : m_progress(progress) {}

    // Nobody to ask: every message box counts as cancelled.
    int MessageBox(const CString& text, const CString& caption, unsigned type) override;
    // No dialogs: each counts as cancelled.
    bool RunOpenDialog(const CString& initialPath, const CString& filter, CString& path) override;
    bool RunSaveDialog(const CString& initialPath, const CString& filter, CString& path,
                       int& filterIndex) override;
    bool RunTimeShiftDialog(double& offset) override;
    // No query toolbar: false.
    bool GetQueryCondition(int& index) override;
    bool GetQueryValue(CString& text) override;
    // No caption bar or main window: the texts are dropped.
    void SetCaptionBarText(const CString& text) override;
    void SetMainWindowCaption(const CString& text) override;
    // Progress goes to the terminal line; nobody can stop the work from there.
    bool ShowProgress(const CString& what, long long done, long long total) override;

private:
    ProgressLine& m_progress;
};
