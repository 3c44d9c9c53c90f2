// SPDX-License-Identifier: MIT
#include "tests/platform/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/platform/TempFolder.h"

bool SetCommaLocale() {
    static TempFolder folder;
    // localedef may warn and still build the locale, so setlocale is the judge.
    static const int built = std::system(
        ("localedef -i de_DE -f UTF-8 '" + folder.File("de_DE.UTF-8") + "' >/dev/null 2>&1")
            .c_str());
    (void)built;
    setenv("LOCPATH", folder.Path().c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return false;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    return std::strcmp(probe, "1,5") == 0;
}

void RestoreCLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}
