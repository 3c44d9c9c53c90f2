// SPDX-License-Identifier: MIT
// What the document needs of the window it is shown in. The desktop program's main frame
// implements it; tests script it.
#pragma once

#include "platform/CString.h"

// Buttons and answers of DocWindow::MessageBox. Escape and closing the box give the answer
// of its last button.
enum MessageBoxType : unsigned {
    MB_OK = 0x0,           // OK: IDOK
    MB_OKCANCEL = 0x1,     // OK, Cancel: IDOK, IDCANCEL
    MB_SAVECHANGES = 0x3,  // "保存", "不保存", "取消": IDYES, IDNO, IDCANCEL
    MB_YESNO = 0x4,        // Yes, No: IDYES, IDNO
    MB_STOPATZERO = 0x5,   // "停在 0 秒", "保留负数", "取消": IDYES, IDNO, IDCANCEL
    MB_RECOVERY = 0x6,     // "恢复", "丢弃", "下次再说": IDYES, IDNO, IDCANCEL
    MB_ICONERROR = 0x10,
    MB_ICONWARNING = 0x30
};
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class DocWindow {
public:
    virtual ~DocWindow() = default;

    // Shows a modal message box with the buttons of type; an empty caption means the
    // program's default caption. Returns the answer of the button chosen.
    virtual int MessageBox(const CString& text, const CString& caption, unsigned type) = 0;
    // Runs the open dialog; true with the chosen path when confirmed. filter is in the
    // "Name (*.ext)|*.ext|...||" form; initialPath is the proposed file name.
    virtual bool RunOpenDialog(const CString& initialPath, const CString& filter,
                               CString& path) = 0;
    // Runs the save dialog; as RunOpenDialog. The dialog asks before it confirms a path that
    // exists, so a returned existing path is one the user agreed to replace. filterIndex is the
    // 0-based type of the filter shown first; when confirmed, the type the user chose.
    virtual bool RunSaveDialog(const CString& initialPath, const CString& filter, CString& path,
                               int& filterIndex) = 0;
    // The selected index of the condition combo (command 20000); false when the toolbar does
    // not hold it.
    virtual bool GetQueryCondition(int& index) = 0;
    // The text of the value box (command 1001); false when the toolbar does not hold it.
    virtual bool GetQueryValue(CString& text) = 0;
    // Shows the text in the caption bar, left-aligned.
    virtual void SetCaptionBarText(const CString& text) = 0;
    // Sets the main window's caption.
    virtual void SetMainWindowCaption(const CString& text) = 0;
    // Runs the time-shift dialog modally; true with its m_dOffset when it ends with OK.
    virtual bool RunTimeShiftDialog(double& offset) = 0;
    // Long work begins; ShowProgress reports its steps until EndProgress. When cancellable,
    // the user may ask to stop it (the window offers a way to) and ShowProgress tells so;
    // the window then keeps the user from commands that would change the document meanwhile.
    // A window that shows no progress need not implement it.
    virtual void BeginProgress(bool cancellable) { static_cast<void>(cancellable); }
    // Runs the dialog of merging repeated comments modally, showing seconds and loose first;
    // true with the window in seconds (0 or more) and the comparison chosen when it ends with
    // OK. A window without that dialog answers false, as for a cancel.
    virtual bool RunMergeRepeatsDialog(double& /*seconds*/, bool& /*loose*/) { return false; }
    // Tells the user that long work goes on: its current step, what, has done `done` of `total`
    // units, 0 <= done <= total (total 0: the step's size is not known, done means nothing).
    // Called repeatedly during a long load or save; a step reaching its total does not end the
    // work, since another step may follow. False once the user asked to stop cancellable work;
    // true otherwise.
    virtual bool ShowProgress(const CString& what, long long done, long long total) = 0;
    // The long work has ended, completely or not. A window that shows no progress need not
    // implement it.
    virtual void EndProgress() {}
    // Shows a short note where the window shows its state (the status bar), such as a read
    // that the user stopped. A window without such a place need not implement it.
    virtual void ShowStatusMessage(const CString& text) { static_cast<void>(text); }
};
