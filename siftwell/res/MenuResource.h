// The main frame's resources as data: menu 128, accelerators 128 and toolbar 128.
#pragma once

#include <vector>

// One entry of a menu: a command with its text, a separator (id 0, no text), or a popup (id 0,
// a text and its own items).
struct MenuItemRes {
    unsigned id = 0;
    const char16_t* text = nullptr;
    std::vector<MenuItemRes> popup;
};

// One key of the accelerator table: keys in QKeySequence's portable text.
struct AcceleratorRes {
    unsigned id;
    const char* keys;
};

// Menu 128: the popups of the menu bar in order.
const std::vector<MenuItemRes>& MainMenuResource();
// Accelerators 128, in table order; a command can have several keys.
const std::vector<AcceleratorRes>& MainAccelerators();
// The context menu of the comment list's rows, in order.
const std::vector<MenuItemRes>& RowMenuResource();
// Toolbar 128: the command of each item in order, 0 for a separator. The n-th command is
// drawn by the n-th 16 x 16 image of the toolbar bitmap.
const std::vector<unsigned>& MainToolbarResource();
