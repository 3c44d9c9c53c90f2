// SPDX-License-Identifier: MIT
// How many comments each comment kept by repeat merging stands for.
#pragma once

#include <vector>

#include "document/SubItem.h"

// After a merging step (loose as it compared) narrowed before to after (indices into subs),
// adds the weight of each comment it dropped to the comment that held it back: the last one
// kept with the same text at or before its play time. weights (one per record of subs, 1 to
// begin with) then says how many comments each kept one stands for.
void AddMergedWeights(const std::vector<SubItem>& subs, const std::vector<int>& before,
                      const std::vector<int>& after, bool loose, std::vector<int>& weights);
