// SPDX-License-Identifier: MIT
// The libraries' diagnostic lines on standard output.
//
// One switch serves the whole process: it lives in the commentbase library, which every
// comment library links, so the program switches all libraries at once.
#pragma once

#include "commentbase/commentbase_export.h"

// Turns the trace lines of every library in the process on or off (on at start).
extern "C" COMMENTBASE_API void SetTraceEnabled(bool enabled);
// Whether trace lines are printed.
extern "C" COMMENTBASE_API bool IsTraceEnabled();

// Prints the formatted text (WideFormat rules) as UTF-8 on standard output through stdio.
// When tracing is off, nothing is formatted.
COMMENTBASE_API void Trace(const char16_t* format, ...);
