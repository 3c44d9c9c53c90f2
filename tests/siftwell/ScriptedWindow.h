// SPDX-License-Identifier: MIT
// A window for tests: the query controls, captions and progress go to a real window; the
// message boxes and file dialogs answer from a script and are recorded.
#pragma once

#include <deque>
#include <vector>

#include "document/DocWindow.h"

class ScriptedWindow : public DocWindow {
public:
    explicit ScriptedWindow(DocWindow& real) : m_real(real) {}

    int MessageBox(const CString& text, const CString& caption, unsigned) override {
        m_messages.push_back(text);
        m_captions.push_back(caption);
        return Next<int>(m_answers, IDCANCEL);
    }
    bool RunOpenDialog(const CString&, const CString&, CString& path) override {
        return Take(m_openPaths, path);
    }
    bool RunSaveDialog(const CString&, const CString&, CString& path, int&) override {
        return Take(m_savePaths, path);
    }
    bool GetQueryCondition(int& index) override { return m_real.GetQueryCondition(index); }
    bool GetQueryValue(CString& text) override { return m_real.GetQueryValue(text); }
    void SetCaptionBarText(const CString& text) override { m_real.SetCaptionBarText(text); }
    void SetMainWindowCaption(const CString& text) override { m_real.SetMainWindowCaption(text); }
    bool RunTimeShiftDialog(double& offset) override { return m_real.RunTimeShiftDialog(offset); }
    bool RunMergeRepeatsDialog(double& seconds, bool& loose) override {
        return m_real.RunMergeRepeatsDialog(seconds, loose);
    }
    void BeginProgress(bool cancellable) override { m_real.BeginProgress(cancellable); }
    bool ShowProgress(const CString& what, long long done, long long total) override {
        return m_real.ShowProgress(what, done, total);
    }
    void EndProgress() override { m_real.EndProgress(); }
    void ShowStatusMessage(const CString& text) override { m_real.ShowStatusMessage(text); }

    // Answers of the next message boxes (IDCANCEL once they run out).
    std::deque<int> m_answers;
    // Paths the next open and save dialogs confirm (cancelled once they run out).
    std::deque<CString> m_openPaths;
    std::deque<CString> m_savePaths;
    // Texts and captions of the message boxes shown.
    std::vector<CString> m_messages;
    std::vector<CString> m_captions;

private:
    template <class T>
    static T Next(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    static bool Take(std::deque<CString>& queue, CString& path) {
        if (queue.empty()) return false;
        path = queue.front();
        queue.pop_front();
        return true;
    }

    DocWindow& m_real;
};
