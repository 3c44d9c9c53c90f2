// SPDX-License-Identifier: MIT
// The texts that describe a query chain in the caption bar.
#pragma once

#include "document/QueryStep.h"
#include "messages/Translate.h"
#include "platform/CString.h"

// Opens the caption bar's text, before the chain of condition texts.
inline constexpr const char16_t* kConditionHeader = N_(u"以下结果的查询条件为：");
// Starts each line of a chain after the first, before its condition text.
inline constexpr const char16_t* kConditionJoiner = N_(u"并且");

// The condition text of condition with value in its "%s" place, exactly as typed.
CString FormatConditionText(QueryCondition condition, const CString& value);
// The condition text of a step: its condition's, or for merging the window in seconds with at
// most two decimals ("(合并 10 秒内的重复弹幕)", loosely with "，不分大小写和全半角" before the
// closing parenthesis).
CString ConditionTextOf(const QueryStep& step);
// seconds with at most two decimals and no trailing zeros: 75, 12.5, -0.25; 0, never -0.
CString SecondsText(double seconds);
