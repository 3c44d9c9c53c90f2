// SPDX-License-Identifier: MIT
// An allocator for large short-lived sort buffers: a block of 2 MB or more is aligned to 2 MB
// and the kernel is asked to back it with huge pages, so that filling it takes a few page
// faults instead of one every 4 KB (the bulk of a sort's time where page faults are dear).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/HugePages.h"

template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePageSize) return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
        void* block = std::aligned_alloc(kHugePageSize, rounded);
        if (block == nullptr) throw std::bad_alloc();
        AdviseHugePages(block, rounded);
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) {
        if (count * sizeof(T) < kHugePageSize)
            ::operator delete(block);
        else
            std::free(block);
    }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};
