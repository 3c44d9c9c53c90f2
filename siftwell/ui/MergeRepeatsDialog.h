// SPDX-License-Identifier: MIT
// Asks how repeated comments are merged: the window of play time in seconds and whether
// texts are compared ignoring case and full-width forms. It only reads the choice; the
// document merges.
#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;

class CMergeRepeatsDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog showing seconds (0 to 3600, two decimals) and loose, the box focused and OK
    // the default button.
    CMergeRepeatsDialog(double seconds, bool loose, QWidget* parent = nullptr);

    // The window chosen, in seconds.
    double Seconds() const;
    // Whether texts are compared loosely.
    bool Loose() const;

    QDoubleSpinBox* m_spinSeconds;
    QCheckBox* m_checkLoose;
};
