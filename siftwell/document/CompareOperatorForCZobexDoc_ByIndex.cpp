// SPDX-License-Identifier: MIT
#include "document/CompareOperatorForCZobexDoc_ByIndex.h"

#include "document/SiftwellDoc.h"

CompareOperatorForCZobexDoc_ByIndex::CompareOperatorForCZobexDoc_ByIndex(const CSiftwellDoc& doc)
    : CompareOperatorForCZobexDoc(doc, nullptr, SortByTickedThenIndex) {}

bool CompareOperatorForCZobexDoc_ByIndex::operator()(unsigned a, unsigned b) const {
    const int tickedA = m_doc.m_AllSubs[a].ticked;
    const int tickedB = m_doc.m_AllSubs[b].ticked;
    return tickedA == tickedB ? a < b : tickedA < tickedB;
}
