// SPDX-License-Identifier: MIT
// A scripted window for the document's tests: answers are queued before the call that needs
// them, and everything the document shows is recorded.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "document/DocWindow.h"
#include "document/ViewBase.h"

struct ShownMessage {
    std::u16string text;
    std::u16string caption;
    unsigned type = 0;
};

struct DialogRun {
    std::u16string initialPath;
    std::u16string filter;
    // The type the save dialog showed first; 0 for the open dialog.
    int filterIndex = 0;
};

class FakeDocWindow : public DocWindow {
public:
    // Answers of the next message boxes; IDCANCEL once the queue is empty.
    std::deque<int> messageAnswers;
    // Results of the next open and save dialogs; nullopt (or an empty queue) cancels.
    std::deque<std::optional<CString>> openAnswers;
    std::deque<std::optional<CString>> saveAnswers;
    // The types the user picks in the next confirmed save dialogs; the one shown first stays
    // once the queue is empty.
    std::deque<int> saveTypes;
    // Results of the next time-shift dialogs; nullopt (or an empty queue) cancels.
    std::deque<std::optional<double>> shiftAnswers;
    // Choices of the next merging dialogs (seconds, loose); nullopt (or an empty queue)
    // cancels.
    struct MergeChoice {
        double seconds;
        bool loose;
    };
    std::deque<std::optional<MergeChoice>> mergeAnswers;
    // What each merging dialog showed first.
    std::vector<MergeChoice> mergeRuns;
    // The toolbar's condition combo and value box; nullopt when not on the toolbar.
    std::optional<int> condition = 0;
    std::optional<CString> value = CString();

    std::vector<ShownMessage> messages;
    std::vector<DialogRun> openRuns;
    std::vector<DialogRun> saveRuns;
    std::vector<std::u16string> captionBarTexts;
    std::vector<std::u16string> mainCaptions;
    int shiftRuns = 0;
    struct Progress {
        std::u16string what;
        long long done;
        long long total;
    };
    std::vector<Progress> progress;
    // For each BeginProgress, whether the work could be stopped.
    std::vector<bool> progressBegins;
    // For each EndProgress, the number of progress reports made before it.
    std::vector<size_t> progressEnds;
    // The user asks to stop at the report that finds this many in progress already; never
    // when unset.
    std::optional<size_t> stopAtReport;
    std::vector<std::u16string> statusMessages;

    // Sets the toolbar to condition c and value v.
    void SetQuery(int c, const CString& v) {
        condition = c;
        value = v;
    }
    std::u16string CaptionBar() const {
        return captionBarTexts.empty() ? std::u16string() : captionBarTexts.back();
    }

    int MessageBox(const CString& text, const CString& caption, unsigned type) override {
        messages.push_back({text.str(), caption.str(), type});
        if (messageAnswers.empty()) return IDCANCEL;
        const int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    bool RunOpenDialog(const CString& initialPath, const CString& filter, CString& path) override {
        openRuns.push_back({initialPath.str(), filter.str()});
        return Take(openAnswers, path);
    }
    bool RunSaveDialog(const CString& initialPath, const CString& filter, CString& path,
                       int& filterIndex) override {
        saveRuns.push_back({initialPath.str(), filter.str(), filterIndex});
        if (!Take(saveAnswers, path)) return false;
        if (!saveTypes.empty()) {
            filterIndex = saveTypes.front();
            saveTypes.pop_front();
        }
        return true;
    }
    bool GetQueryCondition(int& index) override {
        if (condition) index = *condition;
        return condition.has_value();
    }
    bool GetQueryValue(CString& text) override {
        if (value) text = *value;
        return value.has_value();
    }
    void SetCaptionBarText(const CString& text) override { captionBarTexts.push_back(text.str()); }
    void SetMainWindowCaption(const CString& text) override { mainCaptions.push_back(text.str()); }
    bool RunTimeShiftDialog(double& offset) override {
        ++shiftRuns;
        return Take(shiftAnswers, offset);
    }
    bool RunMergeRepeatsDialog(double& seconds, bool& loose) override {
        mergeRuns.push_back({seconds, loose});
        MergeChoice choice{};
        if (!Take(mergeAnswers, choice)) return false;
        seconds = choice.seconds;
        loose = choice.loose;
        return true;
    }
    void BeginProgress(bool cancellable) override { progressBegins.push_back(cancellable); }
    bool ShowProgress(const CString& what, long long done, long long total) override {
        progress.push_back({what.str(), done, total});
        return !stopAtReport || progress.size() <= *stopAtReport;
    }
    void EndProgress() override { progressEnds.push_back(progress.size()); }
    void ShowStatusMessage(const CString& text) override { statusMessages.push_back(text.str()); }

private:
    template <class T>
    static bool Take(std::deque<std::optional<T>>& answers, T& out) {
        if (answers.empty()) return false;
        std::optional<T> answer = answers.front();
        answers.pop_front();
        if (!answer) return false;
        out = *answer;
        return true;
    }
};

// A view that counts its refreshes and checks the hint the document sends.
class CountingView : public CViewBase {
public:
    int updates = 0;
    long lastHint = -1;
    void OnUpdate(CViewBase*, long hint, void*) override {
        ++updates;
        lastHint = hint;
    }
};
