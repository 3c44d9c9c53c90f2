// SPDX-License-Identifier: MIT
// Asks for the number of seconds by which every comment is moved (dialog 313). It only
// reads the number; the document does the shift.
#pragma once

#include <QDialog>

class QLineEdit;

class CTimeShiftInputDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog with "0" in its box, selected and focused, and OK as the default button,
    // laid out from the template.
    explicit CTimeShiftInputDialog(QWidget* parent = nullptr);

    // The box's text read as _wtof reads it (no number gives 0.0), stored in m_dOffset; then
    // the dialog ends with OK. Every text is accepted.
    void OnOffsetOK();

    // The offset box (control 1003).
    QLineEdit* m_editOffset;
    // The offset in seconds: 0.0 until the user confirms with OK.
    double m_dOffset = 0.0;
};
