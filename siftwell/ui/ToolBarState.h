// SPDX-License-Identifier: MIT
// The saved form of the toolbars: the items of each toolbar in order (the condition combo with
// whether it holds the conditions and its selection), the user-defined toolbars with their slots
// and names, and the user images chosen for commands. Kept in the settings under
// "Workspace/ToolBars". No text of the program is stored: a combo is filled again with the
// condition labels of the language in force.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <map>

class CCustomMFCToolBar;
class CUserToolBars;
class QAction;
class QSettings;

namespace ToolBarState {

// A new button for command id: the control for 20000 and 1001, the command's shared action
// otherwise; null for a command the program does not know.
using ButtonFactory = std::function<QAction*(unsigned id)>;
// The user image (its index) chosen for each command that has one.
using UserImageChoices = std::map<unsigned, int>;

// The items of toolbar as a versioned block; the customise button is not an item. A combo holds
// every condition or, taken from the customisation dialog, none: only which is stored.
QByteArray SaveButtons(const CCustomMFCToolBar& toolbar);
// Replaces the items of toolbar with those of block, made by buttonFor (commands it does not
// know are left out); a combo that held the conditions gets conditions (the labels in
// condition order). Reads the blocks of this version and of the first one, which held the
// items' texts. False, with the toolbar untouched, when block is empty, of another version or
// damaged.
bool LoadButtons(CCustomMFCToolBar& toolbar, const QByteArray& block,
                 const ButtonFactory& buttonFor, const QStringList& conditions);

// Writes the standard toolbar, every user toolbar and the image choices to settings,
// replacing what was stored before.
void Save(QSettings& settings, const CCustomMFCToolBar& standard, const CUserToolBars& user,
          const UserImageChoices& images);
// Restores what Save stored: refills standard, creates the user toolbars in their slots and
// returns the image choices; combos get their items from conditions (see LoadButtons).
// Settings without a stored state leave everything as it is; a damaged toolbar keeps its
// present items.
UserImageChoices Restore(QSettings& settings, CCustomMFCToolBar& standard, CUserToolBars& user,
                         const ButtonFactory& buttonFor, const QStringList& conditions);

}  // namespace ToolBarState
