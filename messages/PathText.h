// SPDX-License-Identifier: MIT
// How messages name files.
#pragma once

#include "platform/CString.h"

// The name between “ and ”, as PathForDisplay shows it (escaped, on one line).
CString QuotedPath(const CString& path);

// The sentences of a failed save that name the files it kept beside the target:
// "。完整的新内容保存在“X”。" when completeCopy is set, then "原来的内容保存在“Y”。" when oldCopy
// is set (after a "。" that ends the sentence before when completeCopy is not); empty when
// both are empty.
CString KeptCopiesText(const CString& completeCopy, const CString& oldCopy);
