// SPDX-License-Identifier: MIT
// Comment counts per stretch of play time: every comment, and the entries of the result list,
// over the play times of all records. A plain value; Timeline fills it.
#pragma once

#include <vector>

struct TimeBuckets {
    // Play time, in seconds, at which bucket 0 begins: 0, or earlier when some comment is.
    double start = 0;
    // Seconds per bucket, always > 0.
    double width = 1;
    // Records per bucket; empty when the document has no record with a finite play time.
    std::vector<int> all;
    // Entries of the result list per bucket; as many buckets as all.
    std::vector<int> results;

    // Number of buckets.
    int Count() const { return static_cast<int>(all.size()); }
    // Play time at which bucket begins.
    double BucketStart(int bucket) const { return start + bucket * width; }
    // Play time at which bucket ends (where the next one begins).
    double BucketEnd(int bucket) const { return start + (bucket + 1) * width; }
    // The bucket that holds play time t: a bucket holds its start, not its end; times past
    // either end go to the first or last bucket. -1 for a non-finite time or with no buckets.
    int BucketOf(double t) const;
    // The largest count of all; 0 with no buckets.
    int MaxAll() const;
};
