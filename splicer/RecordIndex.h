// SPDX-License-Identifier: MIT
// Finds, among the records of a growing set, one equal to a given record in constant expected
// time: an open-addressing table of record positions keyed by a hash of the six compared texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "splicer/Splicer.h"

class RecordIndex {
public:
    // Indexes every record of set, with room for capacity records in all (at least the set's
    // size). The index refers to set and must not outlive it; records are only ever appended.
    RecordIndex(const std::vector<ZobexSubEx>& set, std::size_t capacity);

    // The hash of the fields that equality compares (isCData takes no part).
    static std::uint64_t Hash(const ZobexSubEx& sub);
    // Indexes sub as the record at position of the set (it may be appended after the call)
    // unless an indexed record equals it; hash is Hash(sub). True when it was indexed. Equal
    // records are indexed once, so that a search never walks past copies of one record. At
    // most capacity records are indexed in all.
    bool Insert(const ZobexSubEx& sub, std::size_t position, std::uint64_t hash);
    // Starts loading the slot where a search for hash begins, ahead of Insert.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;  // one past the record's position; 0 marks a free slot
    };

    const std::vector<ZobexSubEx>& m_set;
    // At least twice the capacity, a power of two, so a free slot always ends a probe.
    std::vector<Slot> m_slots;
};
