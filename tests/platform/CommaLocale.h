// SPDX-License-Identifier: MIT
// Switches the process to a locale whose decimal point is a comma, for tests that prove the
// number conversions ignore the process locale.
#pragma once

// Builds a German locale in a temporary folder (localedef) and sets it for the whole process;
// false when this machine cannot build one. The "C" locale is set back by RestoreCLocale.
bool SetCommaLocale();
void RestoreCLocale();
