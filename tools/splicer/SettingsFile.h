// SPDX-License-Identifier: MIT
// The settings file of splicer ass: either file form of the configuration library, read once
// (a pipe or a device too) and checked against the ranges of the subtitle options.
#pragma once

#include "platform/CString.h"
#include "subtitles/SubtitleSettings.h"
#include "tools/splicer/Console.h"

// The most bytes a settings file may have; both forms stay far below it.
inline constexpr size_t kLargestSettingsFile = 16u << 20;

// Reads the settings file at path into settings: the XML form when it starts with "<", else
// the plain-text form. False after a message naming the file and why: it cannot be read, is
// larger than kLargestSettingsFile, holds no setting in either form, has another version, or
// a value outside its option's range (each such value named by its key).
bool ReadSettingsFile(const CString& path, SubtitleSettings& settings, Console& console);
