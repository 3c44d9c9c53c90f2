// SPDX-License-Identifier: MIT
// Status results that stay status results when memory runs out.
#pragma once

#include <new>

#include "platform/HResult.h"
#include "platform/Trace.h"

// f's status result, or -1 after a traced failure when memory ran out in it: no exception of
// the library's own but its file exception passes its boundary.
template <class F>
int StatusUnlessOutOfMemory(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        Trace(u"Error, out of memory, error is %08.8lx", E_OUTOFMEMORY);
        return -1;
    }
}
