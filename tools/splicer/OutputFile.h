// Writing the result of a command to the -o target.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "tools/splicer/Console.h"

// Writes a site-format file to a path; 0 on success, -1 with nothing changed on failure.
using FileWriter = std::function<int(const CString& path)>;

// Writes with write to target, which a finished file replaces only when complete. target "-"
// sends the file to the console's results instead, by way of a scratch file, so that nothing
// is sent when the writing fails. False after a one-line message naming target and why.
bool WriteOutput(const CString& target, Console& console, const FileWriter& write);
