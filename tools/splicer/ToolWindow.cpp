// SPDX-License-Identifier: MIT
#include "tools/splicer/ToolWindow.h"

int ToolWindow::MessageBox(const CString&, const CString&, unsigned) { return IDCANCEL; }

bool ToolWindow::RunOpenDialog(const CString&, const CString&, CString&) { return false; }

bool ToolWindow::RunSaveDialog(const CString&, const CString&, CString&, int&) { return false; }

bool ToolWindow::RunTimeShiftDialog(double&) { return false; }

bool ToolWindow::GetQueryCondition(int&) { return false; }

bool ToolWindow::GetQueryValue(CString&) { return false; }

void ToolWindow::SetCaptionBarText(const CString&) {}

void ToolWindow::SetMainWindowCaption(const CString&) {}

bool ToolWindow::ShowProgress(const CString& what, long long done, long long total) {
    m_progress.Show(what, done, total);
    return true;
}
