// SPDX-License-Identifier: MIT
#include "splicer/RecordIndex.h"

#include <functional>
#include <string_view>

namespace {

std::size_t TableSize(std::size_t capacity) {
    std::size_t size = 16;
    while (size < capacity * 2) size *= 2;
    return size;
}

std::uint64_t Mix(std::uint64_t seed, const CString& text) {
    const std::uint64_t h = std::hash<std::u16string_view>()(text.str());
    return (seed ^ h) * 0x9E3779B97F4A7C15ull + (seed >> 29);
}

}  // namespace

RecordIndex::RecordIndex(const std::vector<ZobexSubEx>& set, std::size_t capacity)
    : m_set(set), m_slots(TableSize(capacity)) {
    for (std::size_t i = 0; i < set.size(); ++i) Insert(set[i], i, Hash(set[i]));
}

std::uint64_t RecordIndex::Hash(const ZobexSubEx& sub) {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    h = Mix(h, sub.times);
    h = Mix(h, sub.playTime);
    h = Mix(h, sub.message);
    h = Mix(h, sub.style.color);
    h = Mix(h, sub.style.fontsize);
    h = Mix(h, sub.style.mode);
    return h;
}

bool RecordIndex::Insert(const ZobexSubEx& sub, std::size_t position, std::uint64_t hash) {
    const std::size_t mask = m_slots.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    std::size_t i = hash & mask;
    for (; m_slots[i].position != 0; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.hash == tag && m_set[slot.position - 1] == sub) return false;
    }
    m_slots[i] = Slot{tag, static_cast<std::uint32_t>(position + 1)};
    return true;
}
