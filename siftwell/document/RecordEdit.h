// SPDX-License-Identifier: MIT
// A change to the records that Undo takes back and Redo makes again: a time shift or a change
// of ticks. It keeps the other state of what it changed, so that both directions are a swap.
#pragma once

#include <vector>

#include "document/SubItem.h"

class RecordEdit {
public:
    // A change of play times; playTimes holds one text per record (in m_AllSubs order), the
    // one the record does not show now.
    static RecordEdit PlayTimes(std::vector<CString> playTimes);
    // A change of ticks: each record of flipped (indices into m_AllSubs) has the tick it does
    // not show now.
    static RecordEdit Ticks(std::vector<int> flipped);

    // Takes the change back when it is in subs, makes it again when it was taken back.
    void Swap(std::vector<SubItem>& subs);
    // Whether the change moves play times (views keep what they derive from them otherwise).
    bool ChangesPlayTimes() const { return !m_PlayTimes.empty(); }

private:
    std::vector<CString> m_PlayTimes;
    std::vector<int> m_Flipped;
};
