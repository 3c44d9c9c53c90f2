// SPDX-License-Identifier: MIT
// Orders record indices with unticked comments first, then ticked ones, each in file order.
#pragma once

#include "document/CompareOperatorForCZobexDoc.h"

class CompareOperatorForCZobexDoc_ByIndex : public CompareOperatorForCZobexDoc {
public:
    // The order over the records of doc (not owned); it has no compare function of its own.
    explicit CompareOperatorForCZobexDoc_ByIndex(const CSiftwellDoc& doc);

    // With equal ticked values a < b, else ticked of a < ticked of b.
    bool operator()(unsigned a, unsigned b) const override;
};
