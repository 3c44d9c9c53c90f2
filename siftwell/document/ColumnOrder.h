// SPDX-License-Identifier: MIT
// The order of each list column: the key read from a record, the compare function over two
// records, and a stable sort of record indices that reads each key only once.
#pragma once

#include <string_view>
#include <vector>

#include "document/RadixSort.h"
#include "document/SubItem.h"

// Compares two records: true when the first orders strictly before the second.
using CompareFunc = bool (*)(const SubItem& a, const SubItem& b);
// Sorts indices into m_AllSubs stably by one column's order.
using SortFunc = void (*)(const std::vector<SubItem>& subs, std::vector<int>& indices);

// playTime read as _wtof does (no number reads 0.0).
double PlayTimeKey(const SubItem& sub);
// The text keys, compared code unit by code unit as unsigned values (as wcscmp).
inline std::u16string_view MessageKey(const SubItem& sub) { return sub.message.str(); }
inline std::u16string_view ColorKey(const SubItem& sub) { return sub.style.color.str(); }
inline std::u16string_view FontSizeKey(const SubItem& sub) { return sub.style.fontsize.str(); }
inline std::u16string_view ModeKey(const SubItem& sub) { return sub.style.mode.str(); }
inline std::u16string_view TimesKey(const SubItem& sub) { return sub.times.str(); }

// True when KeyOf(a) < KeyOf(b): the column's order, reading both keys afresh.
template <auto KeyOf>
bool CompareByKey(const SubItem& a, const SubItem& b) {
    return KeyOf(a) < KeyOf(b);
}

// Sorts indices stably by KeyOf of their records. Each key is read once and the keys are
// ordered by a radix sort of the same order as CompareByKey<KeyOf>, so the order is the one a
// stable sort that reads the keys at every comparison gives, ties included (every play time
// reads as a finite number).
template <auto KeyOf>
void SortByKey(const std::vector<SubItem>& subs, std::vector<int>& indices) {
    SortIndicesStable(indices, [&subs](int index) { return KeyOf(subs[index]); });
}

// The compare functions of columns 1 to 6.
inline constexpr CompareFunc ComparePlayTime = CompareByKey<PlayTimeKey>;
inline constexpr CompareFunc CompareMessage = CompareByKey<MessageKey>;
inline constexpr CompareFunc CompareColor = CompareByKey<ColorKey>;
inline constexpr CompareFunc CompareFontSize = CompareByKey<FontSizeKey>;
inline constexpr CompareFunc CompareMode = CompareByKey<ModeKey>;
inline constexpr CompareFunc CompareTimes = CompareByKey<TimesKey>;

// Sorts indices with unticked records first, then ticked ones, each group in index order.
void SortByTickedThenIndex(const std::vector<SubItem>& subs, std::vector<int>& indices);
