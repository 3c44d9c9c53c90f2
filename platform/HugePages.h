// SPDX-License-Identifier: MIT
// Asks the kernel to back a large block of fresh memory with 2 MB pages, so that filling it
// takes a few page faults instead of one every 4 KB (where page faults are dear, they cost
// more than the work that fills the block).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Only a hint, given for the whole 2 MB pages inside [block, block + bytes): where huge pages
// are off or the call fails, the memory works with small pages.
inline void AdviseHugePages(void* block, std::size_t bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = (first + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
    const std::uintptr_t end = (first + bytes) / kHugePageSize * kHugePageSize;
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Makes room for count elements at once, in huge pages where the kernel has them: for the
// lists of records a read fills, the bulk of its fresh memory.
template <class T>
void ReserveInHugePages(std::vector<T>& list, std::size_t count) {
    if (count <= list.capacity()) return;
    list.reserve(count);
    AdviseHugePages(list.data() + list.size(), (list.capacity() - list.size()) * sizeof(T));
}
