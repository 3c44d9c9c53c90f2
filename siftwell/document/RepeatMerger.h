// Merging of repeated comments: of comments with the same text, a comment is dropped when a
// comment kept before it in play time has a play time at most the window before its own
// (both ends included). So a text repeated every second for a minute with a window of 10
// keeps the comments at 0, 11, 22, ... s: each kept comment opens a new window.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/SubItem.h"

// The text that merging compares: message itself, or loosely the message with the full-width
// forms U+FF01 to U+FF5E read as their ASCII characters, the ideographic space U+3000 as a
// space, and then ASCII letters in lower case (ｗｗＷ, wwW and www are the same text).
std::u16string RepeatKey(std::u16string_view message, bool loose);

// Decides for comments given in ascending play time (ties in file order) which are kept.
class RepeatMerger {
public:
    // A window of seconds (0 or more); loose as RepeatKey.
    RepeatMerger(double seconds, bool loose) : m_seconds(seconds), m_loose(loose) {}

    // True when sub, at play time playTime, is kept: no comment kept so far has its text and a
    // play time within the window before playTime.
    bool Keep(const SubItem& sub, double playTime);

private:
    double m_seconds;
    bool m_loose;
    // The texts met so far, each once; the map's keys view them, so a text is copied only
    // the first time it is met.
    std::deque<std::u16string> m_texts;
    // The play time of the comment last kept, by text.
    std::unordered_map<std::u16string_view, double> m_lastKept;
    // The loose text of the comment at hand, reused from comment to comment.
    std::u16string m_looseText;
};

// The entries of indices (into subs) that merging keeps, in the order of indices. Play times
// are read as the query conditions read them.
std::vector<int> MergeRepeatedComments(const std::vector<SubItem>& subs,
                                       const std::vector<int>& indices, double seconds, bool loose);
