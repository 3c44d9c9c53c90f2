// SPDX-License-Identifier: MIT
#include "document/CompareOperatorForCZobexDoc.h"

#include "document/SiftwellDoc.h"

CompareOperatorForCZobexDoc::CompareOperatorForCZobexDoc(const CSiftwellDoc& doc,
                                                         CompareFunc compare, SortFunc sort)
    : m_doc(doc), m_compare(compare), m_sort(sort) {}

bool CompareOperatorForCZobexDoc::operator()(unsigned a, unsigned b) const {
    return m_compare(m_doc.m_AllSubs[a], m_doc.m_AllSubs[b]);
}

void CompareOperatorForCZobexDoc::SortStable(std::vector<int>& indices) const {
    m_sort(m_doc.m_AllSubs, indices);
}
