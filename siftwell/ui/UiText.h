// SPDX-License-Identifier: MIT
// The translation of the desktop program's own texts by the translators installed on the
// application (see UiLanguage.h). The text as written is the source text.
#pragma once

#include <QString>

// The context of every source text of the program in its Qt catalogues.
inline constexpr char kUiTextContext[] = "Siftwell";

// The translation of text, or text itself when no installed catalogue has one.
QString UiText(const char16_t* text);
// The same for a text held as a QString (such as a table's text already converted).
QString UiText(const QString& text);
