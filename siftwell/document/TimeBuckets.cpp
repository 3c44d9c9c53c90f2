// SPDX-License-Identifier: MIT
#include "document/TimeBuckets.h"

#include <algorithm>
#include <cmath>

int TimeBuckets::BucketOf(double t) const {
    if (all.empty() || !std::isfinite(t)) return -1;
    // A time on a bucket's start that the division puts a hair below it still counts there.
    const double offset = std::floor((t - start) / width + 1e-9);
    if (offset <= 0) return 0;
    return offset >= Count() - 1 ? Count() - 1 : static_cast<int>(offset);
}

int TimeBuckets::MaxAll() const {
    return all.empty() ? 0 : *std::max_element(all.begin(), all.end());
}
