// SPDX-License-Identifier: MIT
#include "tools/splicer/RepeatCounts.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "document/RepeatMerger.h"

void AddMergedWeights(const std::vector<SubItem>& subs, const std::vector<int>& before,
                      const std::vector<int>& after, bool loose, std::vector<int>& weights) {
    if (before.size() == after.size()) return;
    std::vector<bool> kept(subs.size(), false);
    for (int index : after) kept[static_cast<size_t>(index)] = true;
    // In the order merging took them: by play time, ties by index.
    std::vector<std::pair<double, int>> order;
    order.reserve(before.size());
    for (int index : before) order.emplace_back(MergePlayTime(subs[index]), index);
    std::sort(order.begin(), order.end());
    std::unordered_map<std::u16string, int> lastKept;
    for (const auto& [time, index] : order) {
        std::u16string key = RepeatKey(subs[index].message.str(), loose);
        if (kept[static_cast<size_t>(index)]) {
            lastKept[std::move(key)] = index;
            continue;
        }
        const auto holder = lastKept.find(key);
        if (holder != lastKept.end())
            weights[static_cast<size_t>(holder->second)] += weights[index];
    }
}
