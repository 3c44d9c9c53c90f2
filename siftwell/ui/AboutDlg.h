// SPDX-License-Identifier: MIT
// The About box (dialog 100): the program's name and version and a link to the companion
// program that turns edited comment files into subtitle files.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // The web address the link opens.
    static const char* const LinkTarget;

    // The dialog laid out from the template, with icon as the program's icon.
    explicit CAboutDlg(const QIcon& icon, QWidget* parent = nullptr);

    // The link control (1002).
    QLabel* Link() const { return m_pLink; }

private:
    QLabel* m_pLink;
};
