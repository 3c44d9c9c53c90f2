// SPDX-License-Identifier: MIT
// The reason a system error gives, in the words of the programs' messages.
#pragma once

#include "platform/CString.h"

// The Chinese text (or its translation in the catalogue in use) for the common system errors
// (missing file, no permission, a folder, full disk or quota, file too large, name too long,
// read-only file system, a loop of symbolic links, a closed pipe, no memory left); for any
// other number the system's own text (strerror).
CString SystemErrorText(int error);

// True when status is a system error in result-code form (E_OUTOFMEMORY counts as ENOMEM);
// error receives its number. False for other results, error unchanged.
bool SystemErrorOfResult(long status, int& error);
