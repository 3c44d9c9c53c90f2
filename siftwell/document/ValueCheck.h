// SPDX-License-Identifier: MIT
// Strict reading of the values that the tool's options and rule files give: a value that the
// desktop program would quietly read as 0 is refused there, with the reason.
#pragma once

#include <string>
#include <string_view>

#include "document/QueryCondition.h"
#include "platform/CString.h"

// True for a decimal number as a whole, in the grammar the engine reads numbers with: an
// optional sign, digits with at most one point, an optional exponent; no leading blank.
// overflow receives whether its value lies beyond the range of double.
bool IsDecimalNumber(std::string_view text, bool* overflow = nullptr);

// A reason why text is no usable number, or the empty text; what names the value
// ("秒数", "“--before”的值").
CString CheckNumber(std::string_view what, std::string_view text);

// A reason why value does not suit condition, or the empty text; what names the value as
// CheckNumber's does.
CString CheckConditionValue(QueryCondition condition, std::string_view what,
                            std::string_view value);

// A reason why text is no window of seconds for merging repeated comments (a decimal number
// from 0), or the empty text.
CString CheckMergeSeconds(std::string_view what, std::string_view text);
