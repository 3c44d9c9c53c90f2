// SPDX-License-Identifier: MIT
// Counts a document's comments per stretch of play time for a timeline: all comments, and the
// current results over them. The play times are read once per change of the records; a
// refresh after a query only counts the result list.
#pragma once

#include <cstdint>
#include <vector>

#include "document/TimeBuckets.h"

class CSiftwellDoc;

class Timeline {
public:
    // Counts doc's records and results into at most maxBuckets buckets (1 or more) of a
    // width of 1, 2 or 5 times a power of ten seconds, or 15, 30 seconds, 1, 2, 5, 10, 15,
    // 30 minutes or 1 hour and its 1-2-5 multiples: the smallest width that fits. Records
    // whose play time is not a finite number are counted nowhere. No record: no bucket.
    const TimeBuckets& Refresh(const CSiftwellDoc& doc, int maxBuckets);
    // The buckets of the last Refresh.
    const TimeBuckets& Buckets() const { return m_buckets; }
    // The first row of doc's result list (its position in m_Results) whose play time lies in
    // bucket, as of the last Refresh; -1 when there is none.
    int FirstResultRow(const CSiftwellDoc& doc, int bucket) const;
    // The bucket width Refresh chooses for span seconds in at most maxBuckets buckets.
    static double BucketWidth(double span, int maxBuckets);

private:
    void ReadPlayTimes(const CSiftwellDoc& doc);
    void CountAll(int maxBuckets);

    // Each record's play time, by record index, as the queries read it.
    std::vector<double> m_times;
    double m_minTime = 0;
    double m_maxTime = 0;
    bool m_bAnyTime = false;
    // The records version and bucket limit m_buckets.all was counted for.
    std::uint64_t m_nVersion = 0;
    int m_nMaxBuckets = 0;
    bool m_bCounted = false;
    TimeBuckets m_buckets;
};
