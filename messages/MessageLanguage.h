// SPDX-License-Identifier: MIT
// Which message catalogue the user's environment asks for, read the way gettext reads it, from
// the variables themselves: a locale need not be installed for its language to be chosen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The catalogue that serves a language or locale name ("zh_TW.UTF-8", "en", "de_DE"): "zh_CN"
// for every Chinese name, "en" for every English one, the empty text for any other.
std::string CatalogueForName(std::string_view name);

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The catalogue the environment asks for, or the empty text for the texts as written. The
// locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG; the C and POSIX locales (and
// no locale at all) keep the texts as written. Otherwise LANGUAGE, a colon-separated list, is
// searched for the first name with a catalogue; without LANGUAGE the locale's name decides.
std::string CatalogueFromEnvironment(const EnvironmentLookup& lookup);
// The same for the process's own environment.
std::string CatalogueFromEnvironment();
