// A stable sort that uses two threads on long ranges.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// Below this many elements a second thread costs more than it saves.
inline constexpr std::size_t kParallelSortMinimum = 1 << 15;

// Sorts items stably by less, as std::stable_sort does: the two halves are sorted at the same
// time, then merged, the first half's element first among equal ones. Falls back to one
// thread on short ranges and when no thread can be started.
template <class T, class Less>
void ParallelStableSort(std::vector<T>& items, Less less) {
    const std::size_t half = items.size() / 2;
    if (items.size() < kParallelSortMinimum) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(half);
    std::thread second;
    try {
        second = std::thread([&] { std::stable_sort(middle, items.end(), less); });
    } catch (const std::system_error&) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    std::stable_sort(items.begin(), middle, less);
    second.join();
    std::vector<T> merged;
    merged.reserve(items.size());
    std::merge(items.begin(), middle, middle, items.end(), std::back_inserter(merged), less);
    items = std::move(merged);
}
