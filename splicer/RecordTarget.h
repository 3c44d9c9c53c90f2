// SPDX-License-Identifier: MIT
// Where a comment format hands what it completes while a file is read.
#pragma once

#include <cstddef>

#include "splicer/Splicer.h"

class RecordTarget {
public:
    virtual ~RecordTarget() = default;
    // A completed comment and its extra (the default extra for a format without one); may move
    // from both.
    virtual void Comment(ZobexSubEx& sub, CompactExtra& extra) = 0;
    // A head element of a compact file; may move from it.
    virtual void Head(CompactHead& head) = 0;
    // A guess at the number of comments the whole file holds, given once early in the read.
    virtual void Expect(std::size_t comments) = 0;
};
