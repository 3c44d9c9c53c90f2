// SPDX-License-Identifier: MIT
// The translation of the texts of the code without Qt (the document's messages, the tool's
// messages and help). The text as written is the message id; without a catalogue every text
// stays as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/CString.h"

// The gettext domain of these texts: its catalogues are <share>/locale/<lang>/LC_MESSAGES/
// commenttools.mo.
inline constexpr char kMessageDomain[] = "commenttools";

// Uses the catalogue of language ("zh_CN", "en") from here on; the empty language, or one
// whose catalogue is not found or unreadable, keeps the texts as written. True when a catalogue
// is in use.
bool UseMessageCatalogue(const std::string& language);

// Marks a text whose translation is looked up later, where it is used.
constexpr const char* N_(const char* text) { return text; }
constexpr const char16_t* N_(const char16_t* text) { return text; }

// The translation of a UTF-8 text, or the text itself when the catalogue has none.
const char* TrUtf8(const char* text);
// The same for a wide text.
CString Tr(const char16_t* text);
// The translation of a UTF-8 text with each "%s" replaced by the next of values, in order;
// a "%s" beyond the values stays as it is.
std::string TrFormat(const char* format, std::initializer_list<std::string_view> values);
