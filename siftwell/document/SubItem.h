// SPDX-License-Identifier: MIT
// The program's display record of one comment: the library record plus its check box and what
// a compact file carries beyond the record.
#pragma once

#include "splicer/Splicer.h"

// All fields of ZobexSubEx in that record's order, then ticked and compactRest. A SubItem can
// be handed to the library as a ZobexSubEx (the library takes a copy).
struct SubItem : ZobexSubEx {
    // 1 while the comment's check box is ticked (Save writes it), 0 when unticked.
    int ticked = 1;
    // For a comment of a compact file: the fields of its p after the fifth, each with the comma
    // before it (CompactExtra::rest); empty there when p had five fields, and for other files.
    // When its d had other attributes, a NUL and CompactExtra::attributes follow (XML holds no
    // NUL), so that the record grows only for the files that have them.
    CString compactRest;
};
