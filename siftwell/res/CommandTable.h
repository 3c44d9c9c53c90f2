// SPDX-License-Identifier: MIT
// Every command's attributes in one table: its menu text, its string (status-bar prompt and,
// after a line feed, tooltip), its keys and its toolbar image. Menus and toolbars list ids
// only; everything else about a command is looked up here by its id.
#pragma once

#include <vector>

struct CommandRes {
    unsigned id;
    // The menu item's text; null for a command on no menu.
    const char16_t* menuText;
    // The string of the command's number; null when it has none.
    const char16_t* prompt;
    // Its keys in QKeySequence's portable text, several separated by "; "; null for none.
    const char* keys;
    // Its picture: the index of a 16 x 16 image of the toolbar bitmap; -1 for none.
    int image;
};

// The table, one row per command.
const std::vector<CommandRes>& CommandTable();
// The row of command id; null for an id the table does not hold.
const CommandRes* FindCommand(unsigned id);
