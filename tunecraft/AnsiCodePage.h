// SPDX-License-Identifier: MIT
// The 8-bit character set the configuration library reads plain-text files in, for other
// writers of 8-bit text that must match it.
#pragma once

#include <string>

#include "tunecraft/tunecraft_export.h"

// The iconv name of the ANSI code page: TUNECRAFT_ANSI_CODEPAGE when set and not empty (such
// as CP936), else the character set of the process's locale (such as UTF-8). A character set
// of ASCII alone (the C and POSIX locales) gives CP936 instead, the code page the settings and
// subtitle files of Chinese systems are written in, since ASCII holds no Chinese text.
TUNECRAFT_API std::string TunecraftAnsiCodePage();
