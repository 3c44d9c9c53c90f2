// Stable orders of long key lists without comparison sorts: play times by a least significant
// digit radix sort of their ordered integers, texts by a most significant first radix sort of
// four code units at a time. Both give the order std::stable_sort gives on the same keys.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "document/SortKey.h"

// One key list entry: its sort key, its position in the list, and (for texts) how many units
// of the text are left from the current offset, capped at 5 (more than one block of four).
struct RadixItem {
    std::uint64_t key = 0;
    std::uint32_t position = 0;
    std::uint32_t rest = 0;
};

inline constexpr int kRadixDigitBits = 11;
inline constexpr int kRadixDigits = (64 + kRadixDigitBits - 1) / kRadixDigitBits;
inline constexpr std::size_t kRadixBuckets = std::size_t{1} << kRadixDigitBits;

// Sorts count items stably by key, least significant digit first; a digit that is the same in
// every item costs no pass. scratch holds count items; counts is working room.
inline void RadixSortByKey(RadixItem* items, RadixItem* scratch, std::size_t count,
                           std::vector<std::uint32_t>& counts) {
    const auto digit = [](std::uint64_t key, int d) {
        return static_cast<std::size_t>(key >> (d * kRadixDigitBits)) & (kRadixBuckets - 1);
    };
    counts.assign(kRadixDigits * kRadixBuckets, 0);
    for (std::size_t i = 0; i < count; ++i)
        for (int d = 0; d < kRadixDigits; ++d) ++counts[d * kRadixBuckets + digit(items[i].key, d)];
    RadixItem* from = items;
    RadixItem* to = scratch;
    for (int d = 0; d < kRadixDigits; ++d) {
        std::uint32_t* start = &counts[d * kRadixBuckets];
        if (start[digit(from[0].key, d)] == count) continue;
        std::uint32_t sum = 0;
        for (std::size_t b = 0; b < kRadixBuckets; ++b) sum += std::exchange(start[b], sum);
        for (std::size_t i = 0; i < count; ++i) to[start[digit(from[i].key, d)]++] = from[i];
        std::swap(from, to);
    }
    if (from != items) std::copy(from, from + count, items);
}

// The positions of numbers in their stable ascending order (every number is finite).
inline std::vector<std::uint32_t> StableOrder(const std::vector<double>& numbers) {
    std::vector<RadixItem> items(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        items[i] = {NumberSortKey(numbers[i]).bits, static_cast<std::uint32_t>(i), 0};
    std::vector<RadixItem> scratch(items.size());
    std::vector<std::uint32_t> counts;
    if (!items.empty()) RadixSortByKey(items.data(), scratch.data(), items.size(), counts);
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].position;
    return order;
}

// Orders the positions of texts, compared unit by unit as unsigned values. A range of items
// whose texts share their first offset units is sorted by the next four units packed into one
// integer; within a run of equal blocks, the texts that end inside the block come first by
// length (they are prefixes of the longer ones, and of each other when the block holds
// U+0000), and the texts that go on are sorted by the block after.
class TextRadixSort {
public:
    // Below this many items a comparison sort is cheaper than clearing the counts.
    static constexpr std::size_t kMinimum = 64;
    // Ranges whose texts share this many units are left to a comparison sort, which bounds
    // the depth of the recursion.
    static constexpr std::size_t kMaxOffset = 256;

    explicit TextRadixSort(const std::vector<std::u16string_view>& texts)
        : m_texts(texts), m_items(texts.size()), m_scratch(texts.size()) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            m_items[i].position = static_cast<std::uint32_t>(i);
        SortRange(0, m_items.size(), 0);
    }

    // The positions of the texts in their stable ascending order.
    std::vector<std::uint32_t> Order() const {
        std::vector<std::uint32_t> order(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i) order[i] = m_items[i].position;
        return order;
    }

private:
    static std::u16string_view From(std::u16string_view text, std::size_t offset) {
        return text.substr(std::min(offset, text.size()));
    }

    // Sorts items [begin, end), whose texts share their first offset units.
    void SortRange(std::size_t begin, std::size_t end, std::size_t offset) {
        if (end - begin < 2) return;
        if (end - begin < kMinimum || offset >= kMaxOffset) {
            std::stable_sort(m_items.begin() + begin, m_items.begin() + end,
                             [&](const RadixItem& a, const RadixItem& b) {
                                 return TextSortKey(From(m_texts[a.position], offset)) <
                                        TextSortKey(From(m_texts[b.position], offset));
                             });
            return;
        }
        for (std::size_t i = begin; i < end; ++i) {
            const std::u16string_view rest = From(m_texts[m_items[i].position], offset);
            m_items[i].key = TextSortKey(rest).head;
            m_items[i].rest = static_cast<std::uint32_t>(std::min<std::size_t>(rest.size(), 5));
        }
        RadixSortByKey(&m_items[begin], &m_scratch[begin], end - begin, m_counts);
        for (std::size_t run = begin; run < end;) {
            std::size_t runEnd = run + 1;
            while (runEnd < end && m_items[runEnd].key == m_items[run].key) ++runEnd;
            SortRun(run, runEnd, offset);
            run = runEnd;
        }
    }

    // Sorts items [begin, end), whose texts share their first offset + 4 units (counting the
    // padding of a text that ends before).
    void SortRun(std::size_t begin, std::size_t end, std::size_t offset) {
        if (end - begin < 2) return;
        const auto first = m_items.begin() + begin, last = m_items.begin() + end;
        const auto byRest = [](const RadixItem& a, const RadixItem& b) { return a.rest < b.rest; };
        if (!std::is_sorted(first, last, byRest)) {
            std::uint32_t start[6] = {};
            for (auto it = first; it != last; ++it) ++start[it->rest];
            std::uint32_t sum = 0;
            for (std::uint32_t& s : start) sum += std::exchange(s, sum);
            RadixItem* out = &m_scratch[begin];
            for (auto it = first; it != last; ++it) out[start[it->rest]++] = *it;
            std::copy(out, out + (end - begin), first);
        }
        const auto goesOn =
            std::partition_point(first, last, [](const RadixItem& item) { return item.rest < 5; });
        SortRange(static_cast<std::size_t>(goesOn - m_items.begin()), end, offset + 4);
    }

    const std::vector<std::u16string_view>& m_texts;
    std::vector<RadixItem> m_items;
    std::vector<RadixItem> m_scratch;
    std::vector<std::uint32_t> m_counts;
};

// The positions of texts in their stable ascending order.
inline std::vector<std::uint32_t> StableOrder(const std::vector<std::u16string_view>& texts) {
    return TextRadixSort(texts).Order();
}
