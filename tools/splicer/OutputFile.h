// SPDX-License-Identifier: MIT
// Writing the result of a command to the -o target.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "splicer/Splicer.h"
#include "tools/splicer/Console.h"

// Writes a site-format file to a path; 0 on success, -1 with nothing changed on failure and
// result telling at which step and why (step NotFailed: the writer gave up before writing
// for a reason it has reported itself).
using FileWriter = std::function<int(const CString& path, SplicerWriteResult& result)>;

// Writes with write to target, which a finished file replaces only when complete. target "-"
// (and /dev/stdout) sends the file to the console's results instead, and /dev/stderr,
// /dev/fd/N and /proc/self/fd/N to that descriptor, by way of a scratch file, so that nothing
// is sent when the writing fails. False after a one-line message naming target and why, or
// after the writer's own.
bool WriteOutput(const CString& target, Console& console, const FileWriter& write);
