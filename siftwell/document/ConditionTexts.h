// The texts that describe a query chain in the caption bar.
#pragma once

#include "messages/Translate.h"
#include "platform/CString.h"

// Opens the caption bar's text, before the chain of condition texts.
inline constexpr const char16_t* kConditionHeader = N_(u"以下结果的查询条件为：");
// Starts each line of a chain after the first, before its condition text.
inline constexpr const char16_t* kConditionJoiner = N_(u"并且");
// Number of query conditions (combo items 0 to 5).
inline constexpr int kConditionCount = 6;
// The conditions on the play time: shown no later than, and no earlier than, the value.
inline constexpr int kConditionEarlierThan = 4;
inline constexpr int kConditionLaterThan = 5;

// The condition text of condition (0 to 5) with value in its "%s" place, exactly as typed;
// the empty text for any other condition.
CString FormatConditionText(int condition, const CString& value);
