// SPDX-License-Identifier: MIT
// Stable sorts of record indices by keys read once, without comparison sorts: play times by a
// least significant digit radix sort of their ordered integers, texts by a most significant
// first radix sort of four code units at a time. Both give the order std::stable_sort gives on
// the same keys.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "document/HugePageAllocator.h"
#include "document/SortKey.h"

inline constexpr int kRadixDigitBits = 11;
inline constexpr int kRadixDigits = (64 + kRadixDigitBits - 1) / kRadixDigitBits;
inline constexpr std::size_t kRadixBuckets = std::size_t{1} << kRadixDigitBits;

// A sort's own buffer of one item per row.
template <class T>
using SortBuffer = std::vector<T, HugePageAllocator<T>>;

// Sorts count items stably by their member key, least significant digit first; a digit that
// is the same in every item costs no pass. scratch holds count items; counts is working room.
template <class Item>
void RadixSortByKey(Item* items, Item* scratch, std::size_t count,
                    std::vector<std::uint32_t>& counts) {
    const auto digit = [](std::uint64_t key, int d) {
        return static_cast<std::size_t>(key >> (d * kRadixDigitBits)) & (kRadixBuckets - 1);
    };
    counts.assign(kRadixDigits * kRadixBuckets, 0);
    for (std::size_t i = 0; i < count; ++i)
        for (int d = 0; d < kRadixDigits; ++d) ++counts[d * kRadixBuckets + digit(items[i].key, d)];
    Item* from = items;
    Item* to = scratch;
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

// Sorts indices stably by the finite numbers numberOf(index).
template <class NumberOf>
void SortNumbersStable(std::vector<int>& indices, NumberOf numberOf) {
    struct Item {
        std::uint64_t key;
        int index;
    };
    SortBuffer<Item> items(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        items[i] = {NumberSortKey(numberOf(indices[i])).bits, indices[i]};
    SortBuffer<Item> scratch(items.size());
    std::vector<std::uint32_t> counts;
    if (!items.empty()) RadixSortByKey(items.data(), scratch.data(), items.size(), counts);
    for (std::size_t i = 0; i < items.size(); ++i) indices[i] = items[i].index;
}

// Sorts record indices by their texts, compared unit by unit as unsigned values. A range of
// items whose texts share their first offset units is sorted by the next four units packed into
// one integer; within a run of equal blocks, the texts that end inside the block come first by
// length (they are prefixes of the longer ones, and of each other when the block holds
// U+0000), and the texts that go on are sorted by the block after.
class TextRadixSort {
public:
    // Below this many items an insertion sort is cheaper than clearing the counts.
    static constexpr std::size_t kMinimum = 64;
    // Ranges whose texts share this many units are left to a comparison sort, which bounds
    // the depth of the recursion.
    static constexpr std::size_t kMaxOffset = 256;

    // Sorts indices stably by textOf(index); the texts must outlive the sort.
    template <class TextOf>
    TextRadixSort(std::vector<int>& indices, TextOf textOf)
        : m_items(indices.size()), m_scratch(indices.size()) {
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const std::u16string_view text = textOf(indices[i]);
            m_items[i] = {0, text.data(), text.size(), indices[i]};
        }
        SortRange(0, m_items.size(), 0);
        for (std::size_t i = 0; i < m_items.size(); ++i) indices[i] = m_items[i].index;
    }

private:
    // One text: the block of four units the range is sorted by, and where the text is. The
    // text's units are read from the item, so that deeper blocks cost one memory access.
    struct Item {
        std::uint64_t key;
        const char16_t* data;
        std::size_t size;
        int index;

        // The text after its first offset units (it has at least that many).
        std::u16string_view From(std::size_t offset) const {
            return {data + offset, size - offset};
        }
        // The units left after offset, capped at 5: 0 to 4 for a text that ends in the block.
        std::size_t Rest(std::size_t offset) const {
            return std::min<std::size_t>(size - offset, 5);
        }
    };

    // Sorts items [begin, end), whose texts share their first offset units (and are at least
    // that long).
    void SortRange(std::size_t begin, std::size_t end, std::size_t offset) {
        if (end - begin < 2) return;
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = begin; i < end; ++i) {
            if (i + kAhead < end) __builtin_prefetch(m_items[i + kAhead].data + offset);
            m_items[i].key = TextSortKey(m_items[i].From(offset)).head;
        }
        if (end - begin < kMinimum || offset >= kMaxOffset) {
            // Different blocks decide; equal ones leave it to the rest of the texts.
            const auto less = [offset](const Item& a, const Item& b) {
                if (a.key != b.key) return a.key < b.key;
                return TextSortKey(a.From(offset)) < TextSortKey(b.From(offset));
            };
            if (end - begin >= kMinimum) {
                std::stable_sort(m_items.begin() + begin, m_items.begin() + end, less);
                return;
            }
            // Insertion sort: stable, and without the buffer a stable_sort allocates.
            for (std::size_t i = begin + 1; i < end; ++i) {
                const Item item = m_items[i];
                std::size_t j = i;
                for (; j > begin && less(item, m_items[j - 1]); --j) m_items[j] = m_items[j - 1];
                m_items[j] = item;
            }
            return;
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
        const auto byRest = [offset](const Item& a, const Item& b) {
            return a.Rest(offset) < b.Rest(offset);
        };
        if (!std::is_sorted(first, last, byRest)) {
            std::size_t start[6] = {};
            for (auto it = first; it != last; ++it) ++start[it->Rest(offset)];
            std::size_t sum = 0;
            for (std::size_t& s : start) sum += std::exchange(s, sum);
            Item* out = &m_scratch[begin];
            for (auto it = first; it != last; ++it) out[start[it->Rest(offset)]++] = *it;
            std::copy(out, out + (end - begin), first);
        }
        const auto goesOn = std::partition_point(
            first, last, [offset](const Item& item) { return item.Rest(offset) < 5; });
        SortRange(static_cast<std::size_t>(goesOn - m_items.begin()), end, offset + 4);
    }

    SortBuffer<Item> m_items;
    SortBuffer<Item> m_scratch;
    std::vector<std::uint32_t> m_counts;
};

// Sorts indices stably by keyOf(index): a play time (double) or a text (std::u16string_view).
template <class KeyOf>
void SortIndicesStable(std::vector<int>& indices, KeyOf keyOf) {
    if constexpr (std::is_same_v<decltype(keyOf(0)), double>)
        SortNumbersStable(indices, keyOf);
    else
        TextRadixSort{indices, keyOf};
}
