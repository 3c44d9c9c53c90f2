// How the document takes a record that a read gave, and how it moves a play time: one place for
// the document's load and time shift and for a tool that handles records as they are read.
#pragma once

#include "document/SubItem.h"
#include "splicer/Splicer.h"

// Moves sub into into, ticked: a Niconico record's play time (hundredths of a second) becomes
// seconds with one decimal and its "0x" hexadecimal colour a decimal number; a compact
// record's extra, when given, gives its rest and attributes (see SubItem::compactRest). The
// other fields stay as read.
void TakeRecord(SubItem& into, ZobexSubEx& sub, CompactExtra* extra, SplicerFormat format);

// The play time moved by offset seconds, with two decimals; a text that is no number reads 0.
CString ShiftedPlayTime(const CString& playTime, double offset);
