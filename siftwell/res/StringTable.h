// SPDX-License-Identifier: MIT
// The program's string table: the strings that are no command's, then each command's string
// from the command table (its status-bar prompt and, after a line feed, its tooltip).
#pragma once

// The text of string resource id; the empty text when the table has no such string.
const char16_t* LoadResString(unsigned id);
