// SPDX-License-Identifier: MIT
// Names that stand for a descriptor the process already has open.
#pragma once

#include <string>

// The descriptor that path names: /dev/stdin, /dev/stdout and /dev/stderr (0, 1, 2),
// /dev/fd/N and /proc/self/fd/N (N), also with repeated slashes; -1 for any other path. The
// system opens such a name as the file behind the descriptor, which a rename would replace
// and a truncating open would cut: the caller writes to the descriptor itself instead.
int DescriptorNamedBy(const std::string& path);
