// SPDX-License-Identifier: MIT
// Orders record indices of a document by one list column.
#pragma once

#include <vector>

#include "document/ColumnOrder.h"

class CSiftwellDoc;

class CompareOperatorForCZobexDoc {
public:
    // An order over the records of doc (not owned): compare answers for two records, sort
    // sorts indices by the same order reading each key once.
    CompareOperatorForCZobexDoc(const CSiftwellDoc& doc, CompareFunc compare, SortFunc sort);
    virtual ~CompareOperatorForCZobexDoc() = default;

    // True when record a of m_AllSubs orders strictly before record b.
    virtual bool operator()(unsigned a, unsigned b) const;
    // Sorts indices into m_AllSubs stably, ascending, into the order of operator().
    void SortStable(std::vector<int>& indices) const;

protected:
    const CSiftwellDoc& m_doc;

private:
    CompareFunc m_compare;
    SortFunc m_sort;
};
