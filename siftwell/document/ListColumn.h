// SPDX-License-Identifier: MIT
// The columns of the comment list, in their fixed order; the list model shows them and the
// document sorts by them.
#pragma once

enum class ListColumn : int { Index, PlayTime, Message, Color, FontSize, Mode, Times };

// The number of columns.
inline constexpr int kListColumnCount = 7;
