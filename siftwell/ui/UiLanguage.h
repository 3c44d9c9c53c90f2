// SPDX-License-Identifier: MIT
// The language of the desktop program: the user's choice in View > Language, kept in the
// settings, or the environment's locale. It takes effect at the next start.
#pragma once

#include <QString>
#include <string>

namespace UiLanguage {

// The choices, as kept in the settings: follow the system, Chinese, English.
inline constexpr char kSystem[] = "";
inline constexpr char kChinese[] = "zh_CN";
inline constexpr char kEnglish[] = "en";

// The choice kept in the settings; kSystem when none is (or an unknown one is).
QString Stored();
// Keeps choice in the settings.
void Store(const QString& choice);
// The catalogue language for choice: the environment's for kSystem, else the choice itself;
// the empty text for the texts as written.
std::string CatalogueFor(const QString& choice);
// Installs on the application the program's Qt catalogue of language, Qt's own catalogue for
// its standard dialogs and buttons (Chinese only: Qt's texts are English), and the message
// catalogue of the code without Qt; removes those of an earlier call first. The empty language
// leaves every text as written. True when the program's catalogue was found.
bool Install(const std::string& language);

}  // namespace UiLanguage
