// SPDX-License-Identifier: MIT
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

// Moves play times by a number of seconds, keeping the precision each text had.
class PlayTimeShift {
public:
    // A shift by offset seconds; with stopAtZero a time that would fall below 0 becomes 0.
    explicit PlayTimeShift(double offset, bool stopAtZero = false);
    // playTime moved, written with as many decimals as it showed or as the offset has, at
    // least two and at most 15 (beyond them a double holds no more digits); a text that is
    // no number reads 0, and a sum beyond the largest double is that double (with its sign).
    CString Apply(const CString& playTime) const;
    // Whether playTime, moved without stopping at 0, falls below 0.
    bool MakesNegative(const CString& playTime) const;

private:
    double m_dOffset;
    bool m_bStopAtZero;
    int m_nOffsetDecimals;
};
