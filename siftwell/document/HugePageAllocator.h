// An allocator for large short-lived sort buffers: a block of 2 MB or more is aligned to 2 MB
// and the kernel is asked to back it with huge pages, so that filling it takes a few page
// faults instead of one every 4 KB (the bulk of a sort's time where page faults are dear).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

template <class T>
struct HugePageAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* block = std::aligned_alloc(kHugePage, rounded);
        if (block == nullptr) throw std::bad_alloc();
        // Only a hint: where huge pages are off, the block works with small ones.
        ::madvise(block, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) {
        if (count * sizeof(T) < kHugePage)
            ::operator delete(block);
        else
            std::free(block);
    }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};
