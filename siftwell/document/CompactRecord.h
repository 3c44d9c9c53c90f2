// Handing a record of any comment format to the compact writer.
#pragma once

#include "platform/CString.h"
#include "splicer/Splicer.h"

// Appends sub to out as a comment of the compact format. A record of a compact file keeps
// rest (the fields of its p after the fifth); one of another format gets the default extra,
// and a Niconico record's size 1, 2 or 3 becomes its pixels. Colour and play time are written
// as stored.
void AppendAsCompact(CCompactSplicer& out, const ZobexSubEx& sub, SplicerFormat from,
                     const CString& rest);
