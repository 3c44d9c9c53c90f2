// SPDX-License-Identifier: MIT
// The tool's exit statuses.
#pragma once

// Success; a file that cannot be read or written (or broke off); a usage error.
enum ExitStatus : int { kExitSuccess = 0, kExitFileError = 1, kExitUsageError = 2 };
