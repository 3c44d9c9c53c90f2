// SPDX-License-Identifier: MIT
#include "subtitles/CommentLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace {

// Pixels kept free between two comments on the same row, against rounding in the renderer.
constexpr std::int64_t kGap = 2;
// The largest side of a box: far beyond any frame, so a box this tall is never placed, and
// small enough that the layout's products of widths and durations stay far inside 64 bits.
constexpr std::int64_t kLargestBox = std::int64_t{1} << 28;

std::int64_t Hundredths(double seconds) {
    return std::max<std::int64_t>(1, std::llround(seconds * 100.0));
}

bool IsMoving(CommentKind kind) {
    return kind == CommentKind::Scroll || kind == CommentKind::Reverse;
}

}  // namespace

CCommentLayout::CCommentLayout(const SubtitleSettings& settings, TextMeasure& measure)
    : m_settings(settings),
      m_widths(measure),
      m_preferRoomy(settings.startFromWidthRate > 0 && settings.startFromWidthRate < 1),
      m_scrollDuration(Hundredths(settings.scrollSeconds)),
      m_staticDuration(Hundredths(settings.staticSeconds)) {}

std::int64_t CCommentLayout::DurationOf(CommentKind kind) const {
    return IsMoving(kind) ? m_scrollDuration : m_staticDuration;
}

int CCommentLayout::StaticLeft(const SubtitleComment& comment) const {
    return (m_settings.videoWidth - comment.width) / 2;
}

double CCommentLayout::LeftAt(const SubtitleComment& comment, double time) const {
    if (!IsMoving(comment.kind)) return StaticLeft(comment);
    const double travel = static_cast<double>(m_settings.videoWidth) + comment.width;
    const double moved = travel * (time - static_cast<double>(comment.start)) / m_scrollDuration;
    return comment.kind == CommentKind::Scroll ? m_settings.videoWidth - moved
                                               : moved - comment.width;
}

int CCommentLayout::StaticLeftFor(const SubtitleComment& still, CommentKind kind) const {
    const int left = StaticLeft(still);
    return kind == CommentKind::Reverse ? m_settings.videoWidth - left - still.width : left;
}

CCommentLayout::Extent CCommentLayout::Measure(std::u16string_view text, int sizePx,
                                               int spacing) const {
    Extent extent;
    double line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit == u'\r' || unit == u'\n') {
            if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            extent.width = std::max(extent.width, line);
            line = 0;
            ++extent.lines;
            continue;
        }
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        line += m_widths.Advance(unit, sizePx) + spacing;
    }
    extent.width = std::max(extent.width, line);
    return extent;
}

int CCommentLayout::Occupied(const SubtitleComment& comment) const {
    return comment.height + m_settings.lineSpacing[comment.sizeClass];
}

// A scrolling comment may follow the last one on a row when that one has fully entered (with
// the gap) as the next appears, and the next, faster when wider, has not caught up with it
// when it leaves at the left edge. Their distance changes linearly, so the two moments decide.
bool CCommentLayout::Follows(const SubtitleComment& last, const SubtitleComment& next) const {
    const std::int64_t D = m_scrollDuration;
    const std::int64_t dt = next.start - last.start;
    if (dt >= D) return true;
    const std::int64_t W = m_settings.videoWidth;
    if ((last.width + kGap) * D > (W + last.width) * dt) return false;
    return (W - kGap) * D >= (W + next.width) * (D - dt);
}

// True when the last comment's tail is left of startFromWidthRate of the width as the next
// one appears.
bool CCommentLayout::Roomy(const SubtitleComment& last, const SubtitleComment& next) const {
    const double travel = static_cast<double>(m_settings.videoWidth) + last.width;
    return (travel - m_settings.startFromWidthRate * m_settings.videoWidth) * m_scrollDuration <=
           travel * static_cast<double>(next.start - last.start);
}

// A scrolling comment must not reach a static one's right side before that one is gone.
bool CCommentLayout::ScrollPassesStatic(const SubtitleComment& still,
                                        const SubtitleComment& next) const {
    const std::int64_t end = still.start + m_staticDuration;
    if (end <= next.start) return true;
    const std::int64_t W = m_settings.videoWidth;
    const std::int64_t room = W - StaticLeftFor(still, next.kind) - still.width - kGap;
    return room * m_scrollDuration >= (W + next.width) * (end - next.start);
}

// A static comment may appear when the last scrolling comment on the row (the rightmost, so
// the last to pass the middle) has passed its left side.
bool CCommentLayout::StaticAfterScroll(const SubtitleComment& last,
                                       const SubtitleComment& still) const {
    const std::int64_t dt = still.start - last.start;
    if (dt >= m_scrollDuration) return true;
    const std::int64_t W = m_settings.videoWidth;
    return (W + last.width - StaticLeftFor(still, last.kind) + kGap) * m_scrollDuration <=
           (W + last.width) * dt;
}

// Comments moving the same way follow each other as Follows says; comments moving towards
// each other share a row only when the first is gone before the second appears.
bool CCommentLayout::MovingFree(const SubtitleComment& last, const SubtitleComment& next,
                                bool& roomy) const {
    roomy = true;
    if (!IsMoving(next.kind)) return StaticAfterScroll(last, next);
    if (last.kind != next.kind) return last.start + m_scrollDuration <= next.start;
    if (!Follows(last, next)) return false;
    roomy = !m_preferRoomy || Roomy(last, next);
    return true;
}

CCommentLayout::RowState CCommentLayout::StateOf(int row, const SubtitleComment& comment,
                                                 Checked& checked, int& who) const {
    const std::vector<SubtitleComment>& all = *m_comments;
    RowState state = RowState::Free;
    const int lastMoving[2] = {m_lastScroll[row], m_lastReverse[row]};
    int* checkedMoving[2] = {&checked.scroll, &checked.reverse};
    for (int k = 0; k < 2; ++k) {
        const int moving = lastMoving[k];
        int& done = *checkedMoving[k];
        if (moving < 0 || moving == done) continue;
        bool roomy = true;
        if (!MovingFree(all[moving], comment, roomy)) {
            who = moving;
            return RowState::Blocked;
        }
        done = moving;
        if (!roomy && state == RowState::Free) {
            who = moving;
            state = RowState::Crowded;
        }
    }
    const int still = m_lastStatic[row];
    if (still >= 0 && still != checked.still) {
        const bool free = IsMoving(comment.kind)
                              ? ScrollPassesStatic(all[still], comment)
                              : all[still].start + m_staticDuration <= comment.start;
        if (!free) {
            who = still;
            return RowState::Blocked;
        }
        checked.still = still;
    }
    return state;
}

int CCommentLayout::AreaBottom(const SubtitleComment& comment) const {
    const int height = m_settings.videoHeight;
    const int band =
        static_cast<int>(std::lround(std::clamp(m_settings.freeBottom, 0.0, 1.0) * height));
    int bottom = height - band;
    if (IsMoving(comment.kind))
        bottom = std::min(
            bottom,
            static_cast<int>(std::lround(std::clamp(m_settings.scrollArea, 0.0, 1.0) * height)));
    return bottom;
}

int CCommentLayout::Find(const SubtitleComment& comment) const {
    return comment.kind == CommentKind::Bottom ? FindFromBottom(comment) : FindFromTop(comment);
}

int CCommentLayout::FindFromTop(const SubtitleComment& comment) const {
    const int height = AreaBottom(comment);
    const int occupied = Occupied(comment);
    int fallback = -1;
    int y = 0;
    while (y + comment.height <= height) {
        const int end = std::min(height, y + occupied);
        Checked checked;
        int blocker = -1, crowder = -1;
        for (int row = y; row < end && blocker < 0; ++row) {
            int who = -1;
            const RowState state = StateOf(row, comment, checked, who);
            if (state == RowState::Blocked) blocker = who;
            if (state == RowState::Crowded && crowder < 0) crowder = who;
        }
        if (blocker < 0 && crowder < 0) return y;
        // A crowded place is kept in case no roomy one comes.
        if (blocker < 0 && fallback < 0) fallback = y;
        const SubtitleComment& in = (*m_comments)[blocker >= 0 ? blocker : crowder];
        y = in.y + Occupied(in);
    }
    return fallback;
}

int CCommentLayout::FindFromBottom(const SubtitleComment& comment) const {
    const int height = AreaBottom(comment);
    int y = height - comment.height;
    while (y >= 0) {
        const int end = std::min(height, y + Occupied(comment));
        Checked checked;
        int blocker = -1;
        for (int row = end - 1; row >= y && blocker < 0; --row) {
            int who = -1;
            if (StateOf(row, comment, checked, who) == RowState::Blocked) blocker = who;
        }
        if (blocker < 0) return y;
        y = (*m_comments)[blocker].y - Occupied(comment);
    }
    return -1;
}

void CCommentLayout::Occupy(int index, const SubtitleComment& comment) {
    std::vector<std::int32_t>& rows = comment.kind == CommentKind::Scroll    ? m_lastScroll
                                      : comment.kind == CommentKind::Reverse ? m_lastReverse
                                                                             : m_lastStatic;
    const int end = std::min(m_settings.videoHeight, comment.y + Occupied(comment));
    std::fill(rows.begin() + comment.y, rows.begin() + end, index);
}

void CCommentLayout::SetBox(SubtitleComment& comment, std::u16string_view text) const {
    const Extent extent =
        Measure(text, comment.fontSize, m_settings.wordSpacing[comment.sizeClass]);
    const std::int64_t border = 2 * std::int64_t{m_settings.outline};
    const double width = std::ceil(extent.width) + static_cast<double>(border);
    const std::int64_t height = std::int64_t{extent.lines} * comment.fontSize + border;
    comment.width = static_cast<std::int32_t>(std::min(width, static_cast<double>(kLargestBox)));
    comment.height = static_cast<std::int32_t>(std::min(height, kLargestBox));
}

bool CCommentLayout::Share(SubtitleComment& c) {
    const int bottom = AreaBottom(c);
    const int step = Occupied(c);
    if (c.height > bottom) return false;
    const int lanes = (bottom - c.height) / step + 1;
    const std::vector<SubtitleComment>& all = *m_comments;
    const auto shownAt = [&](int index) {
        return index >= 0 && all[index].start + DurationOf(all[index].kind) > c.start;
    };
    int best = -1;
    size_t fewest = 0;
    for (int lane = 0; lane < lanes; ++lane) {
        const int y = c.kind == CommentKind::Bottom ? bottom - c.height - lane * step : lane * step;
        std::vector<std::int64_t>& ends = m_sharedEnds[static_cast<size_t>(y)];
        std::erase_if(ends, [&](std::int64_t end) { return end <= c.start; });
        // The comments shown on the lane's rows: the last ones placed, and those shared there.
        size_t count = ends.size();
        int seen[3] = {-1, -1, -1};
        for (int row = y; row < std::min(bottom, y + step); ++row) {
            const int last[3] = {m_lastScroll[row], m_lastReverse[row], m_lastStatic[row]};
            for (int k = 0; k < 3; ++k)
                if (last[k] != seen[k] && shownAt(last[k])) seen[k] = last[k], ++count;
        }
        if (best < 0 || count < fewest) best = y, fewest = count;
        if (fewest == 0) break;
    }
    c.y = best;
    m_sharedEnds[static_cast<size_t>(best)].push_back(c.start + DurationOf(c.kind));
    return true;
}

void CCommentLayout::Place(std::vector<SubtitleComment>& comments, LayoutCounts& counts) {
    const int height = std::max(0, m_settings.videoHeight);
    m_comments = &comments;
    m_lastScroll.assign(static_cast<size_t>(height), -1);
    m_lastReverse.assign(static_cast<size_t>(height), -1);
    m_lastStatic.assign(static_cast<size_t>(height), -1);
    m_sharedEnds.assign(static_cast<size_t>(height), {});
    // The ends of the comments shown, soonest first, for the limit on screen.
    std::priority_queue<std::int64_t, std::vector<std::int64_t>, std::greater<>> shownEnds;
    const std::int64_t wait = std::llround(std::clamp(m_settings.staticWait, 0.0, 1.0) *
                                           static_cast<double>(m_staticDuration));
    for (size_t i = 0; i < comments.size(); ++i) {
        SubtitleComment& c = comments[i];
        if (m_settings.maxOnScreen > 0) {
            while (!shownEnds.empty() && shownEnds.top() <= c.start) shownEnds.pop();
            if (shownEnds.size() >= static_cast<size_t>(m_settings.maxOnScreen)) {
                c.fate = CommentFate::Dropped;
                ++counts.overLimit;
                continue;
            }
        }
        int y = Find(c);
        // A top or bottom comment may wait for a row, trying again every tenth of a second.
        if (y < 0 && !IsMoving(c.kind) && wait > 0) {
            const std::int64_t start = c.start;
            while (y < 0 && c.start + 10 <= start + wait) {
                c.start += 10;
                y = Find(c);
            }
            if (y >= 0)
                ++counts.waited;
            else
                c.start = start;
        }
        if (y >= 0) {
            c.y = y;
            c.fate = CommentFate::Placed;
            Occupy(static_cast<int>(i), c);
            ++counts.placed;
        } else if (m_settings.keepWhenFull && Share(c)) {
            c.fate = CommentFate::Shared;
            ++counts.shared;
        } else {
            c.fate = CommentFate::Dropped;
            ++counts.dropped;
            continue;
        }
        if (m_settings.maxOnScreen > 0) shownEnds.push(c.start + DurationOf(c.kind));
    }
    m_comments = nullptr;
}
