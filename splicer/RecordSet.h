// SPDX-License-Identifier: MIT
// A record target that appends to vectors, making room once for the comments the read
// expects instead of growing step by step.
#pragma once

#include <vector>

#include "splicer/RecordTarget.h"

class RecordSet final : public RecordTarget {
public:
    // Comments go to subs; extras and heads, when given, to their own vectors (else dropped).
    explicit RecordSet(std::vector<ZobexSubEx>& subs, std::vector<CompactExtra>* extras = nullptr,
                       std::vector<CompactHead>* heads = nullptr)
        : m_subs(subs), m_extras(extras), m_heads(heads) {}

    void Comment(ZobexSubEx& sub, CompactExtra& extra) override {
        m_subs.push_back(std::move(sub));
        if (m_extras) m_extras->push_back(std::move(extra));
    }
    void Head(CompactHead& head) override {
        if (m_heads) m_heads->push_back(std::move(head));
    }
    void Expect(std::size_t comments) override {
        m_subs.reserve(comments);
        if (m_extras) m_extras->reserve(comments);
    }

private:
    std::vector<ZobexSubEx>& m_subs;
    std::vector<CompactExtra>* m_extras;
    std::vector<CompactHead>* m_heads;
};
