// SPDX-License-Identifier: MIT
// The main frame's menu 128 and toolbar 128 as lists of command ids; each command's texts,
// keys and image are in the command table (CommandTable.h).
#pragma once

#include <utility>
#include <vector>

// One entry of a menu: a command (its text is the command table's), a separator (id 0, no
// text), or a popup (id 0, a text and its own items).
struct MenuItemRes {
    MenuItemRes(unsigned command = 0) : id(command) {}
    MenuItemRes(unsigned command, const char16_t* popupText, std::vector<MenuItemRes> items)
        : id(command), text(popupText), popup(std::move(items)) {}

    unsigned id = 0;
    const char16_t* text = nullptr;
    std::vector<MenuItemRes> popup;
};

// Menu 128: the popups of the menu bar in order.
const std::vector<MenuItemRes>& MainMenuResource();
// The context menu of the comment list's rows, in order.
const std::vector<MenuItemRes>& RowMenuResource();
// Toolbar 128: the command of each item in order, 0 for a separator.
const std::vector<unsigned>& MainToolbarResource();
