// SPDX-License-Identifier: MIT
#include "document/RecordEdit.h"

#include <algorithm>
#include <utility>

RecordEdit RecordEdit::PlayTimes(std::vector<CString> playTimes) {
    RecordEdit edit;
    edit.m_PlayTimes = std::move(playTimes);
    return edit;
}

RecordEdit RecordEdit::Ticks(std::vector<int> flipped) {
    RecordEdit edit;
    edit.m_Flipped = std::move(flipped);
    return edit;
}

void RecordEdit::Swap(std::vector<SubItem>& subs) {
    const size_t times = std::min(m_PlayTimes.size(), subs.size());
    for (size_t i = 0; i < times; ++i) std::swap(subs[i].playTime, m_PlayTimes[i]);
    for (int index : m_Flipped) {
        if (index < 0 || static_cast<size_t>(index) >= subs.size()) continue;
        int& ticked = subs[static_cast<size_t>(index)].ticked;
        ticked = ticked ? 0 : 1;
    }
}
