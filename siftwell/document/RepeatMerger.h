// SPDX-License-Identifier: MIT
// Merging of repeated comments: of comments with the same text, a comment is dropped when a
// comment kept before it in play time has a play time at most the window before its own
// (both ends included). So a text repeated every second for a minute with a window of 10
// keeps the comments at 0, 11, 22, ... s: each kept comment opens a new window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/StepOutcome.h"
#include "document/SubItem.h"

// The text that merging compares: message itself, or loosely the message with the full-width
// forms U+FF01 to U+FF5E read as their ASCII characters, the ideographic space U+3000 as a
// space, and then ASCII letters in lower case (ｗｗＷ, wwW and www are the same text).
std::u16string RepeatKey(std::u16string_view message, bool loose);

// The play time of sub as merging reads it: as the query conditions read it (WideToDouble,
// always finite).
double MergePlayTime(const SubItem& sub);

// Decides for comments given in ascending play time (ties in file order) which are kept.
// Only texts whose last kept comment is still within the window of the latest play time are
// remembered, so memory grows with the comments of one window, not with the file.
class RepeatMerger {
public:
    // A window of seconds (0 or more); loose as RepeatKey.
    RepeatMerger(double seconds, bool loose) : m_seconds(seconds), m_loose(loose) {}

    // True when sub, at play time playTime, is kept: no comment kept so far has its text and a
    // play time within the window before playTime. playTime must not be below the play time
    // of the comment before.
    bool Keep(const SubItem& sub, double playTime);

    // For comments given in file order: sub's play time read by MergePlayTime and judged as
    // Keep judges it. NeedsWholeFile when that play time is below the one of the comment
    // before, since the merge must then see later comments of the file first.
    StepOutcome TakeInFileOrder(const SubItem& sub);

private:
    // True when a comment at playTime falls within the window of one kept at lastKept.
    bool Within(double playTime, double lastKept) const { return playTime - lastKept <= m_seconds; }
    // Forgets every text whose last kept comment is too early to hold back a comment at
    // playTime or later.
    void Forget(double playTime);

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const {
            return std::hash<std::u16string_view>()(text);
        }
    };

    double m_seconds;
    bool m_loose;
    // The play time of the comment last kept, by text; a text is copied only when it enters.
    std::unordered_map<std::u16string, double, TextHash, std::equal_to<>> m_lastKept;
    // The size at which the next Forget runs: twice the size the last one left, so that the
    // sweeps cost a constant per comment.
    size_t m_forgetAt = kFirstForget;
    static constexpr size_t kFirstForget = 1024;
    // The play time of the comment TakeInFileOrder took last.
    double m_lastTime = 0;
    bool m_tookAny = false;
    // The loose text of the comment at hand, reused from comment to comment.
    std::u16string m_looseText;
};

// The entries of indices (into subs) that merging keeps, in the order of indices. Play times
// are read by MergePlayTime; the comments go to the merger by play time, ties by index.
std::vector<int> MergeRepeatedComments(const std::vector<SubItem>& subs,
                                       const std::vector<int>& indices, double seconds, bool loose);
