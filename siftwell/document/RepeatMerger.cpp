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

bool RepeatMerger::Keep(const SubItem& sub, double playTime) {
    std::u16string_view text = sub.message.str();
    if (m_loose) {
        m_looseText = RepeatKey(text, true);
        text = m_looseText;
    }
    const auto it = m_lastKept.find(text);
    if (it == m_lastKept.end()) {
        m_lastKept.emplace(m_texts.emplace_back(text), playTime);
        return true;
    }
    if (playTime - it->second <= m_seconds) return false;
    it->second = playTime;
    return true;
}

std::vector<int> MergeRepeatedComments(const std::vector<SubItem>& subs,
                                       const std::vector<int>& indices, double seconds,
                                       bool loose) {
    // The comments in play-time order, ties in file order; each play time read once.
    std::vector<std::pair<double, int>> byTime;
    byTime.reserve(indices.size());
    for (int index : indices)
        byTime.emplace_back(WideToDouble(subs[index].playTime.GetString()), index);
    std::sort(byTime.begin(), byTime.end());

    std::vector<char> kept(subs.size(), 0);
    RepeatMerger merger(seconds, loose);
    for (const auto& [time, index] : byTime) kept[index] = merger.Keep(subs[index], time);

    std::vector<int> result;
    for (int index : indices)
        if (kept[index]) result.push_back(index);
    return result;
}
