#include "subtitles/CommentLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept free between two comments on the same row, against rounding in the renderer.
constexpr std::int64_t kGap = 2;

std::int64_t Hundredths(double seconds) {
    return std::max<std::int64_t>(1, std::llround(seconds * 100.0));
}

}  // namespace

CCommentLayout::CCommentLayout(const SubtitleSettings& settings, TextMeasure& measure)
    : m_settings(settings),
      m_measure(measure),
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
        line += m_measure.Advance(unit, sizePx) + spacing;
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
bool CCommentLayout::Follows(const SubtitleComment& last, const SubtitleComment& next,
                             bool comfort) const {
    const std::int64_t D = m_scrollDuration;
    const std::int64_t dt = next.start - last.start;
    if (dt >= D) return true;
    const std::int64_t W = m_settings.videoWidth;
    const std::int64_t travel = W + last.width;
    if ((last.width + kGap) * D > travel * dt) return false;
    if ((W - kGap) * D < (W + next.width) * (D - dt)) return false;
    if (!comfort) return true;
    // Its tail is left of startFromWidthRate of the width when the next one appears.
    return (static_cast<double>(travel) - m_settings.startFromWidthRate * W) * D <=
           static_cast<double>(travel) * dt;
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

bool CCommentLayout::RowFree(int row, const SubtitleComment& comment, bool comfort,
                             int& checkedScroll, int& checkedStatic, int& blocker) const {
    const std::vector<SubtitleComment>& all = *m_comments;
    const int scroll = m_lastScroll[row];
    if (scroll >= 0 && scroll != checkedScroll) {
        const bool free = comment.kind == CommentKind::Scroll
                              ? Follows(all[scroll], comment, comfort)
                              : StaticAfterScroll(all[scroll], comment);
        if (!free) {
            blocker = scroll;
            return false;
        }
        checkedScroll = scroll;
    }
    const int still = m_lastStatic[row];
    if (still >= 0 && still != checkedStatic) {
        const bool free = comment.kind == CommentKind::Scroll
                              ? ScrollPassesStatic(all[still], comment)
                              : all[still].start + m_staticDuration <= comment.start;
        if (!free) {
            blocker = still;
            return false;
        }
        checkedStatic = still;
    }
    return true;
}

int CCommentLayout::FindFromTop(const SubtitleComment& comment, bool comfort) const {
    const int height = m_settings.videoHeight;
    const int occupied = Occupied(comment);
    int y = 0;
    while (y + comment.height <= height) {
        const int end = std::min(height, y + occupied);
        int checkedScroll = -1, checkedStatic = -1, blocker = -1;
        for (int row = y; row < end; ++row)
            if (!RowFree(row, comment, comfort, checkedScroll, checkedStatic, blocker)) break;
        if (blocker < 0) return y;
        const SubtitleComment& in = (*m_comments)[blocker];
        y = in.y + Occupied(in);
    }
    return -1;
}

int CCommentLayout::FindFromBottom(const SubtitleComment& comment) const {
    const int height = m_settings.videoHeight;
    int y = height - comment.height;
    while (y >= 0) {
        const int end = std::min(height, y + Occupied(comment));
        int checkedScroll = -1, checkedStatic = -1, blocker = -1;
        for (int row = end - 1; row >= y; --row)
            if (!RowFree(row, comment, false, checkedScroll, checkedStatic, blocker)) break;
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

void CCommentLayout::Place(std::vector<SubtitleComment>& comments, std::u16string_view texts,
                           LayoutCounts& counts) {
    const int height = std::max(0, m_settings.videoHeight);
    m_comments = &comments;
    m_lastScroll.assign(static_cast<size_t>(height), -1);
    m_lastStatic.assign(static_cast<size_t>(height), -1);
    const bool preferRoomy = m_settings.startFromWidthRate > 0 && m_settings.startFromWidthRate < 1;
    const int border = 2 * m_settings.outline;
    for (size_t i = 0; i < comments.size(); ++i) {
        SubtitleComment& c = comments[i];
        const Extent extent = Measure(texts.substr(c.textOffset, c.textLength), c.fontSize,
                                      m_settings.wordSpacing[c.sizeClass]);
        c.width = static_cast<std::int32_t>(std::ceil(extent.width)) + border;
        c.height = extent.lines * c.fontSize + border;
        int y = -1;
        if (c.kind == CommentKind::Bottom) {
            y = FindFromBottom(c);
        } else {
            const bool roomy = preferRoomy && c.kind == CommentKind::Scroll;
            if (roomy) y = FindFromTop(c, true);
            if (y < 0) y = FindFromTop(c, false);
        }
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
