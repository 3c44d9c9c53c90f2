// SPDX-License-Identifier: MIT
// Where the programs find the data they install beside themselves (catalogues, translations).
#pragma once

#include <string>

// The path of relative (such as "locale/en/LC_MESSAGES/x.mo") under the nearest "share" folder
// above the running executable: <exe folder>/../share when installed, one level further up
// in the build tree. The empty text when neither holds the file.
std::string FindSharedData(const std::string& relative);
