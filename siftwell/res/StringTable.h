// The program's string table. A command's string holds its status-bar prompt and, after a
// line feed, its tooltip.
#pragma once

// The text of string resource id; the empty text when the table has no such string.
const char16_t* LoadResString(unsigned id);
