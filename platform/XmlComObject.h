// SPDX-License-Identifier: MIT
// The reference count shared by the objects of the XML layer.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/ComBase.h"

// Implements AddRef and Release for Interface; the object starts with one reference held by
// its creator and deletes itself when the last one is released.
template <class Interface>
class CXmlComObject : public Interface {
public:
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override {
        const std::uint32_t left = --m_references;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<std::uint32_t> m_references{1};
};
