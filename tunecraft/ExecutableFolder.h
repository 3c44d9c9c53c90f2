// SPDX-License-Identifier: MIT
// The folder of the running program, where the configuration files live by default.
#pragma once

#include "platform/CString.h"

// The full path of the running executable (not of the library) cut after its last "/", which
// stays; the empty text when the path cannot be read.
CString GetExecutableFolder();
