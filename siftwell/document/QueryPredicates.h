// SPDX-License-Identifier: MIT
// The query conditions as predicates over one record and the prepared value. Pure functions
// of their arguments, so that anything that holds records can filter with them.
#pragma once

#include "document/QueryValue.h"
#include "document/SubItem.h"

// Contains: message contains at least one word of value (words are separated by runs of
// U+0020 and U+3000; case-sensitive). False for every record when value has no word.
bool QueryContains(const SubItem& sub, const QueryValue& value);
// NotContains: message contains no word of value. True for every record when value has no
// word.
bool QueryNotContains(const SubItem& sub, const QueryValue& value);
// ModeIs: style.mode is the same text as value, code unit by code unit.
bool QueryModeIs(const SubItem& sub, const QueryValue& value);
// ColorIs: the decimal colour equals value read as hexadecimal (after its first "#" if it
// has one, "0x" allowed); text without a number reads 0.
bool QueryColorIs(const SubItem& sub, const QueryValue& value);
// EarlierThan: playTime <= value, both read as _wtof does (no number reads 0.0).
bool QueryEarlierThan(const SubItem& sub, const QueryValue& value);
// LaterThan: playTime >= value, both read as _wtof does.
bool QueryLaterThan(const SubItem& sub, const QueryValue& value);
// MatchesRegex: the compiled pattern matches somewhere in message (as UTF-8). False without
// a pattern.
bool QueryMatchesRegex(const SubItem& sub, const QueryValue& value);
// NotMatchesRegex: the pattern matches nowhere in message. True without a pattern.
bool QueryNotMatchesRegex(const SubItem& sub, const QueryValue& value);
// LongerThan: message has more than value.count characters (Unicode code points: a
// surrogate pair counts once).
bool QueryLongerThan(const SubItem& sub, const QueryValue& value);

// The number of Unicode code points in text; a lone surrogate counts as one.
long long CodePointCount(std::u16string_view text);
