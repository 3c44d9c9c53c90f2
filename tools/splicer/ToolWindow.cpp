#include "tools/splicer/ToolWindow.h"

void ToolWindow::SetQuery(int condition, const CString& value) {
    m_condition = condition;
    m_value = value;
}

int ToolWindow::MessageBox(const CString&, const CString&, unsigned) { return IDCANCEL; }

bool ToolWindow::RunOpenDialog(const CString&, const CString&, CString&) { return false; }

bool ToolWindow::RunSaveDialog(const CString&, const CString&, CString&, int&) { return false; }

bool ToolWindow::RunTimeShiftDialog(double&) { return false; }

bool ToolWindow::GetQueryCondition(int& index) {
    index = m_condition;
    return true;
}

bool ToolWindow::GetQueryValue(CString& text) {
    text = m_value;
    return true;
}

void ToolWindow::SetCaptionBarText(const CString&) {}

void ToolWindow::SetMainWindowCaption(const CString&) {}

bool ToolWindow::ShowProgress(const CString& what, long long done, long long total) {
    m_progress.Show(what, done, total);
    return true;
}
