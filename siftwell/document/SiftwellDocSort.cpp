// SPDX-License-Identifier: MIT
// Ordering of the result list by a list column.
#include "document/CompareOperatorForCZobexDoc.h"
#include "document/ListColumn.h"
#include "document/SiftwellDoc.h"

void CSiftwellDoc::SortResults(int column) {
    if (column > static_cast<int>(ListColumn::Index) && column < kListColumnCount)
        m_SortOperators[column]->SortStable(m_Results);
    else if (!m_Results.empty())
        m_SortOperators[0]->SortStable(m_Results);
    RefreshViews();
}
