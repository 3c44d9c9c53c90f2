// SPDX-License-Identifier: MIT
// Sort keys that compare faster than the values they stand for while ordering the same way:
// a play time as an unsigned integer and a text led by its first code units packed into one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// A finite double as an integer of the same order; -0.0 and 0.0 give the same key, as they
// compare equal.
struct NumberSortKey {
    std::uint64_t bits = 0;

    explicit NumberSortKey(double value) {
        const auto raw = std::bit_cast<std::uint64_t>(value + 0.0);
        // Negative values reverse their order when read as integers: flip them all; positive
        // ones only move above the negative ones.
        bits = (raw >> 63) ? ~raw : raw | (std::uint64_t{1} << 63);
    }
    friend bool operator<(NumberSortKey a, NumberSortKey b) { return a.bits < b.bits; }
};

// A text compared code unit by code unit as unsigned values. The first four units, padded with
// zeros, decide most comparisons in one integer compare; equal heads fall back to the whole
// texts (a padding zero and a real U+0000 only tie, never misorder).
struct TextSortKey {
    std::uint64_t head = 0;
    std::u16string_view text;

    explicit TextSortKey(std::u16string_view value) : text(value) {
        for (size_t i = 0; i < 4; ++i)
            head = head << 16 | (i < value.size() ? std::uint64_t{value[i]} : 0);
    }
    friend bool operator<(const TextSortKey& a, const TextSortKey& b) {
        if (a.head != b.head) return a.head < b.head;
        return TailLess(a.text, b.text);
    }

private:
    // a < b for texts of equal heads: when both have four units those are equal, and the rest
    // is compared four units at a time until a block differs.
    static bool TailLess(std::u16string_view a, std::u16string_view b) {
        const size_t common = a.size() < b.size() ? a.size() : b.size();
        size_t i = common >= 4 ? 4 : 0;
        for (std::uint64_t x, y; i + 4 <= common; i += 4) {
            std::memcpy(&x, a.data() + i, sizeof x);
            std::memcpy(&y, b.data() + i, sizeof y);
            if (x != y) break;
        }
        for (; i < common; ++i)
            if (a[i] != b[i]) return a[i] < b[i];
        return a.size() < b.size();
    }
};
