// SPDX-License-Identifier: MIT
// A command's text where no menu shows it: on a toolbar button and in the customisation
// dialog's lists, a menu text reads without its keys and its mnemonic.
#pragma once

#include <QString>

class QAction;

// menuText without its keys ("\tCtrl+N"), its mnemonic ("&N", or "(&N)" as Chinese menus
// write it) and a closing "..." or "…"; "&&" becomes "&". The empty text stays empty.
QString CommandButtonText(const QString& menuText);
// Gives action menuText as its text and CommandButtonText(menuText) as its button text.
void SetCommandText(QAction& action, const QString& menuText);
