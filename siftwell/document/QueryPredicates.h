// The six query conditions, as predicates over one record and the value text typed by the
// user. Indexed by condition in CSiftwellDoc::m_QueryFuncs; no state, so other tools reuse them.
#pragma once

#include "document/SubItem.h"
#include "platform/CString.h"

// Condition 0: message contains at least one word of value (words are separated by runs of
// U+0020 and U+3000; case-sensitive). False for every record when value has no word.
bool QueryContains(const SubItem& sub, const CString& value);
// Condition 1: message contains no word of value. True for every record when value has no word.
bool QueryNotContains(const SubItem& sub, const CString& value);
// Condition 2: style.mode is the same text as value, code unit by code unit.
bool QueryModeIs(const SubItem& sub, const CString& value);
// Condition 3: the decimal colour equals value read as hexadecimal (after its first "#" if it
// has one, "0x" allowed); text without a number reads 0.
bool QueryColorIs(const SubItem& sub, const CString& value);
// Condition 4: playTime <= value, both read as _wtof does (no number reads 0.0).
bool QueryEarlierThan(const SubItem& sub, const CString& value);
// Condition 5: playTime >= value, both read as _wtof does.
bool QueryLaterThan(const SubItem& sub, const CString& value);
