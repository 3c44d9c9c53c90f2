// SPDX-License-Identifier: MIT
#include "document/ColumnOrder.h"

#include <algorithm>

#include "platform/WideNumber.h"

double PlayTimeKey(const SubItem& sub) { return WideToDouble(sub.playTime.GetString()); }

void SortByTickedThenIndex(const std::vector<SubItem>& subs, std::vector<int>& indices) {
    // (ticked, index) pairs are all distinct, so any sort gives the one order.
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(indices.size());
    for (int index : indices) keyed.emplace_back(subs[index].ticked, index);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) indices[i] = keyed[i].second;
}
