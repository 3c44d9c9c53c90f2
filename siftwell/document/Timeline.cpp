// SPDX-License-Identifier: MIT
#include "document/Timeline.h"

#include <algorithm>
#include <cmath>

#include "document/SiftwellDoc.h"
#include "platform/WideNumber.h"

namespace {

// Widths up to an hour that read well on a minutes:seconds axis; beyond it, 1-2-5 hours.
constexpr double kWidths[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1,   2,    5,   10,
                              15,   30,   60,   120, 300, 600, 900, 1800, 3600};

}  // namespace

double Timeline::BucketWidth(double span, int maxBuckets) {
    const double limit = std::max(maxBuckets, 1);
    for (double width : kWidths)
        if (std::ceil(span / width) <= limit) return width;
    for (double hours = 1;; hours *= 10)
        for (double step : {2.0, 5.0, 10.0})
            if (std::ceil(span / (3600 * hours * step)) <= limit) return 3600 * hours * step;
}

const TimeBuckets& Timeline::Refresh(const CSiftwellDoc& doc, int maxBuckets) {
    maxBuckets = std::max(maxBuckets, 1);
    if (!m_bCounted || m_nVersion != doc.GetRecordsVersion() ||
        m_times.size() != doc.m_AllSubs.size()) {
        ReadPlayTimes(doc);
        m_nVersion = doc.GetRecordsVersion();
        m_bCounted = false;
    }
    if (!m_bCounted || m_nMaxBuckets != maxBuckets) {
        CountAll(maxBuckets);
        m_nMaxBuckets = maxBuckets;
        m_bCounted = true;
    }
    std::vector<int>& results = m_buckets.results;
    results.assign(m_buckets.all.size(), 0);
    if (results.empty()) return m_buckets;
    for (int index : doc.m_Results) {
        const int bucket = m_buckets.BucketOf(m_times[index]);
        if (bucket >= 0) ++results[bucket];
    }
    return m_buckets;
}

void Timeline::ReadPlayTimes(const CSiftwellDoc& doc) {
    m_times.resize(doc.m_AllSubs.size());
    m_bAnyTime = false;
    for (size_t i = 0; i < m_times.size(); ++i) {
        const double t = WideToDouble(doc.m_AllSubs[i].playTime.GetString());
        m_times[i] = t;
        m_minTime = m_bAnyTime ? std::min(m_minTime, t) : t;
        m_maxTime = m_bAnyTime ? std::max(m_maxTime, t) : t;
        m_bAnyTime = true;
    }
}

void Timeline::CountAll(int maxBuckets) {
    m_buckets = TimeBuckets();
    if (!m_bAnyTime) return;
    // The axis starts at 0, the video's start, unless some comment lies before it. The span
    // reaches past the last time so that it lies inside the last bucket.
    const double first = std::min(0.0, m_minTime);
    double width = BucketWidth(m_maxTime - first, maxBuckets);
    m_buckets.start = std::floor(first / width) * width;
    int count = 0;
    // Flooring the start can push the last time one bucket further than the limit allows.
    for (;;) {
        count = static_cast<int>(std::floor((m_maxTime - m_buckets.start) / width)) + 1;
        if (count <= maxBuckets) break;
        width = BucketWidth((m_maxTime - m_buckets.start) * (1 + 1e-9) + width, maxBuckets);
        m_buckets.start = std::floor(first / width) * width;
    }
    m_buckets.width = width;
    m_buckets.all.assign(count, 0);
    for (double t : m_times) {
        const int bucket = m_buckets.BucketOf(t);
        if (bucket >= 0) ++m_buckets.all[bucket];
    }
}

int Timeline::FirstResultRow(const CSiftwellDoc& doc, int bucket) const {
    if (bucket < 0 || bucket >= m_buckets.Count() || m_times.size() != doc.m_AllSubs.size())
        return -1;
    for (size_t row = 0; row < doc.m_Results.size(); ++row)
        if (m_buckets.BucketOf(m_times[doc.m_Results[row]]) == bucket) return static_cast<int>(row);
    return -1;
}
