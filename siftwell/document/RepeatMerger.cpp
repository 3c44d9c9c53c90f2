// SPDX-License-Identifier: MIT
#include "document/RepeatMerger.h"

#include <algorithm>

#include "platform/WideNumber.h"

std::u16string RepeatKey(std::u16string_view message, bool loose) {
    std::u16string key(message);
    if (!loose) return key;
    for (char16_t& ch : key) {
        if (ch >= u'\uFF01' && ch <= u'\uFF5E')
            ch = static_cast<char16_t>(ch - 0xFF01 + 0x21);
        else if (ch == u'\u3000')
            ch = u' ';
        if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    }
    return key;
}

double MergePlayTime(const SubItem& sub) { return WideToDouble(sub.playTime.GetString()); }

bool RepeatMerger::Keep(const SubItem& sub, double playTime) {
    std::u16string_view text = sub.message.str();
    if (m_loose) {
        m_looseText = RepeatKey(text, true);
        text = m_looseText;
    }
    const auto it = m_lastKept.find(text);
    if (it != m_lastKept.end()) {
        if (Within(playTime, it->second)) return false;
        it->second = playTime;
        return true;
    }
    if (m_lastKept.size() >= m_forgetAt) {
        Forget(playTime);
        m_forgetAt = std::max(kFirstForget, 2 * m_lastKept.size());
    }
    m_lastKept.emplace(text, playTime);
    return true;
}

void RepeatMerger::Forget(double playTime) {
    // Play times only grow and subtraction rounds monotonically, so a comment at playTime or
    // later is outside the window of every entry that playTime is outside of: to forget such
    // a text gives the same decisions as to remember it.
    std::erase_if(m_lastKept, [&](const auto& entry) { return !Within(playTime, entry.second); });
}

StepOutcome RepeatMerger::TakeInFileOrder(const SubItem& sub) {
    const double playTime = MergePlayTime(sub);
    if (m_tookAny && playTime < m_lastTime) return StepOutcome::NeedsWholeFile;
    m_tookAny = true;
    m_lastTime = playTime;
    return Keep(sub, playTime) ? StepOutcome::Keep : StepOutcome::Drop;
}

std::vector<int> MergeRepeatedComments(const std::vector<SubItem>& subs,
                                       const std::vector<int>& indices, double seconds,
                                       bool loose) {
    // The comments in play-time order, ties in index order; each play time read once.
    std::vector<std::pair<double, int>> byTime;
    byTime.reserve(indices.size());
    for (int index : indices) byTime.emplace_back(MergePlayTime(subs[index]), index);
    std::sort(byTime.begin(), byTime.end());

    std::vector<char> kept(subs.size(), 0);
    RepeatMerger merger(seconds, loose);
    for (const auto& [time, index] : byTime) kept[index] = merger.Keep(subs[index], time);

    std::vector<int> result;
    for (int index : indices)
        if (kept[index]) result.push_back(index);
    return result;
}
