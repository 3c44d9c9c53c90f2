// SPDX-License-Identifier: MIT
// A line buffer that starts as a caller's fixed buffer and moves to the heap when it must grow.
#pragma once

#include <algorithm>
#include <cstddef>

template <class T>
class CTemplateSmartPtrArray {
public:
    // Holds fixed (not owned) with room for size elements.
    CTemplateSmartPtrArray(T* fixed, size_t size) : m_p(fixed), m_size(size) {}
    // Frees the buffer only when it came from the heap.
    ~CTemplateSmartPtrArray() {
        if (m_bOwned) delete[] m_p;
    }
    CTemplateSmartPtrArray(const CTemplateSmartPtrArray&) = delete;
    CTemplateSmartPtrArray& operator=(const CTemplateSmartPtrArray&) = delete;

    // Moves to a new heap buffer of size elements that starts with the first keep elements of
    // the one held, and frees the one held if it was owned.
    void Reallocate(size_t size, size_t keep) {
        T* grown = new T[size];
        std::copy(m_p, m_p + std::min({keep, m_size, size}), grown);
        if (m_bOwned) delete[] m_p;
        m_p = grown;
        m_size = size;
        m_bOwned = true;
    }

    T* Get() const { return m_p; }
    size_t Size() const { return m_size; }

private:
    T* m_p;
    size_t m_size;
    bool m_bOwned = false;
};
