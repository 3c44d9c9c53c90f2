#include "subtitles/CommentLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept free between two comments on the same row, against rounding in the renderer.
constexpr std::int64_t kGap = 2;
// The largest side of a box: far beyond any frame, so a box this tall is never placed, and
// small enough that the layout's products of widths and durations stay far inside 64 bits.
constexpr std::int64_t kLargestBox = std::int64_t{1} << 28;

std::int64_t Hundredths(double seconds) {
    return std::max<std::int64_t>(1, std::llround(seconds * 100.0));
}

}  // namespace

CCommentLayout::CCommentLayout(const SubtitleSettings& settings, TextMeasure& measure)
    : m_settings(settings),
      m_widths(measure),
      m_preferRoomy(settings.startFromWidthRate > 0 && settings.startFromWidthRate < 1),
      m_scrollDuration(Hundredths(settings.scrollSeconds)),
      m_staticDuration(Hundredths(settings.staticSeconds)) {}

std::int64_t CCommentLayout::DurationOf(CommentKind kind) const {
    return kind == CommentKind::Scroll ? m_scrollDuration : m_staticDuration;
}

int CCommentLayout::StaticLeft(const SubtitleComment& comment) const {
    return (m_settings.videoWidth - comment.width) / 2;
}

double CCommentLayout::LeftAt(const SubtitleComment& comment, double time) const {
    if (comment.kind != CommentKind::Scroll) return StaticLeft(comment);
    const double travel = static_cast<double>(m_settings.videoWidth) + comment.width;
    return m_settings.videoWidth -
           travel * (time - static_cast<double>(comment.start)) / m_scrollDuration;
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
    const std::int64_t room = W - StaticLeft(still) - still.width - kGap;
    return room * m_scrollDuration >= (W + next.width) * (end - next.start);
}

// A static comment may appear when the last scrolling comment on the row (the rightmost, so
// the last to pass the middle) has passed its left side.
bool CCommentLayout::StaticAfterScroll(const SubtitleComment& last,
                                       const SubtitleComment& still) const {
    const std::int64_t dt = still.start - last.start;
    if (dt >= m_scrollDuration) return true;
    const std::int64_t W = m_settings.videoWidth;
    return (W + last.width - StaticLeft(still) + kGap) * m_scrollDuration <= (W + last.width) * dt;
}

CCommentLayout::RowState CCommentLayout::StateOf(int row, const SubtitleComment& comment,
                                                 int& checkedScroll, int& checkedStatic,
                                                 int& who) const {
    const std::vector<SubtitleComment>& all = *m_comments;
    RowState state = RowState::Free;
    const int scroll = m_lastScroll[row];
    if (scroll >= 0 && scroll != checkedScroll) {
        const SubtitleComment& last = all[scroll];
        const bool isScroll = comment.kind == CommentKind::Scroll;
        if (!(isScroll ? Follows(last, comment) : StaticAfterScroll(last, comment))) {
            who = scroll;
            return RowState::Blocked;
        }
        checkedScroll = scroll;
        if (isScroll && m_preferRoomy && !Roomy(last, comment)) {
            who = scroll;
            state = RowState::Crowded;
        }
    }
    const int still = m_lastStatic[row];
    if (still >= 0 && still != checkedStatic) {
        const bool free = comment.kind == CommentKind::Scroll
                              ? ScrollPassesStatic(all[still], comment)
                              : all[still].start + m_staticDuration <= comment.start;
        if (!free) {
            who = still;
            return RowState::Blocked;
        }
        checkedStatic = still;
    }
    return state;
}

int CCommentLayout::FindFromTop(const SubtitleComment& comment) const {
    const int height = m_settings.videoHeight;
    const int occupied = Occupied(comment);
    int fallback = -1;
    int y = 0;
    while (y + comment.height <= height) {
        const int end = std::min(height, y + occupied);
        int checkedScroll = -1, checkedStatic = -1, blocker = -1, crowder = -1;
        for (int row = y; row < end && blocker < 0; ++row) {
            int who = -1;
            const RowState state = StateOf(row, comment, checkedScroll, checkedStatic, who);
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
    const int height = m_settings.videoHeight;
    int y = height - comment.height;
    while (y >= 0) {
        const int end = std::min(height, y + Occupied(comment));
        int checkedScroll = -1, checkedStatic = -1, blocker = -1;
        for (int row = end - 1; row >= y && blocker < 0; --row) {
            int who = -1;
            if (StateOf(row, comment, checkedScroll, checkedStatic, who) == RowState::Blocked)
                blocker = who;
        }
        if (blocker < 0) return y;
        y = (*m_comments)[blocker].y - Occupied(comment);
    }
    return -1;
}

void CCommentLayout::Occupy(int index, const SubtitleComment& comment) {
    std::vector<std::int32_t>& rows =
        comment.kind == CommentKind::Scroll ? m_lastScroll : m_lastStatic;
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

void CCommentLayout::Place(std::vector<SubtitleComment>& comments, LayoutCounts& counts) {
    const int height = std::max(0, m_settings.videoHeight);
    m_comments = &comments;
    m_lastScroll.assign(static_cast<size_t>(height), -1);
    m_lastStatic.assign(static_cast<size_t>(height), -1);
    for (size_t i = 0; i < comments.size(); ++i) {
        SubtitleComment& c = comments[i];
        const int y = c.kind == CommentKind::Bottom ? FindFromBottom(c) : FindFromTop(c);
        if (y >= 0) {
            c.y = y;
            c.fate = CommentFate::Placed;
            Occupy(static_cast<int>(i), c);
            ++counts.placed;
            continue;
        }
        // No free row: drop it, or put it on one of the rows in turn, overlapping.
        const int lanes = c.height <= height ? (height - c.height) / Occupied(c) + 1 : 0;
        if (!m_settings.keepWhenFull || lanes == 0) {
            c.fate = CommentFate::Dropped;
            ++counts.dropped;
            continue;
        }
        const int lane = static_cast<int>(m_sharedCount[static_cast<int>(c.kind)]++ % lanes);
        c.y = c.kind == CommentKind::Bottom ? height - c.height - lane * Occupied(c)
                                            : lane * Occupied(c);
        c.fate = CommentFate::Shared;
        ++counts.shared;
    }
    m_comments = nullptr;
}
