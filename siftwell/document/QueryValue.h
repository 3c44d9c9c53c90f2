// SPDX-License-Identifier: MIT
// A query value made ready for its condition once, before the predicate runs per comment.
#pragma once

#include <memory>

#include "platform/CString.h"

namespace re2 {
class RE2;
}

struct QueryValue {
    // The value exactly as typed.
    CString text;
    // The compiled pattern of the regular-expression conditions; null for the others.
    std::shared_ptr<const re2::RE2> pattern;
    // The number of characters of the length condition.
    long long count = 0;
};
