// SPDX-License-Identifier: MIT
// Handing a record of any comment format to the compact writer.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/CString.h"
#include "splicer/Splicer.h"

// Appends sub to out as a comment of the compact format. A record of a compact file keeps
// rest (the fields of its p after the fifth); one of another format gets the default extra,
// and a Niconico record's size 1, 2 or 3 becomes its pixels. Colour and play time are written
// as stored.
void AppendAsCompact(CCompactSplicer& out, const ZobexSubEx& sub, SplicerFormat from,
                     const CString& rest);
// The record's fields as the compact format writes them: a Niconico record's size in pixels.
void ToCompactRecord(ZobexSubEx& sub, SplicerFormat from);
// The extra a record of format from carries into a compact file: rest for a record of a
// compact file (with the attributes packed after it, see SubItem::compactRest), else the
// default.
CompactExtra CompactExtraOf(SplicerFormat from, const CString& rest);
// Moves the heads of a file to their places in a written set that holds, from position
// firstPosition on, the file's comments whose indices are in written (ascending): a head keeps
// its place before the next comment of the file that was written, so that a comment left out
// takes no head with it.
void PlaceHeads(std::vector<CompactHead>& heads, std::size_t firstPosition,
                const std::vector<std::size_t>& written);
