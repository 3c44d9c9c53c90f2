// The program's display record of one comment: the library record plus its check box.
#pragma once

#include "splicer/Splicer.h"

// All fields of ZobexSubEx in that record's order, then ticked. A SubItem can be handed to
// the library as a ZobexSubEx (the library takes a copy).
struct SubItem : ZobexSubEx {
    // 1 while the comment's check box is ticked (Save writes it), 0 when unticked.
    int ticked = 1;
};
