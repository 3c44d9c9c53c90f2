// SPDX-License-Identifier: MIT
// Places comments on rows of the frame so that no two of them overlap at any moment: pure
// computation from the comments, the settings and a measure of character widths.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "subtitles/LayoutCounts.h"
#include "subtitles/SubtitleComment.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/TextMeasure.h"
#include "subtitles/WidthCache.h"

class CCommentLayout {
public:
    // The width and line count of a text.
    struct Extent {
        double width = 0;  // of the widest line, letter spacing included
        std::int64_t lines = 1;
    };

    // Lays out with settings, measuring with measure; both must outlive the layout.
    CCommentLayout(const SubtitleSettings& settings, TextMeasure& measure);

    // Sets the box of comment (width and height of text with its outline) from its font size
    // and size class, each side at most 2^28 pixels. Done as each comment is taken, while its
    // text is at hand. The settings and the font size must be within their ranges
    // (SubtitleOptions.h), as the converter makes them.
    void SetBox(SubtitleComment& comment, std::u16string_view text) const;
    // Gives each comment of comments (boxes set, in order of start) a row and a fate: Placed
    // on the first free row of its area (scrolling and top comments from the top down,
    // bottom ones from the bottom up; a top or bottom comment may wait for one as the
    // settings say, starting later), else Shared or Dropped as the settings say; Dropped too
    // when the most comments on screen are shown. Adds to counts' placed, shared, dropped,
    // waited and overLimit. An empty list does nothing.
    void Place(std::vector<SubtitleComment>& comments, LayoutCounts& counts);

    // How long a comment of kind stays on screen, in hundredths of a second (at least 1).
    std::int64_t DurationOf(CommentKind kind) const;
    // The left edge of the box of a laid-out comment at time (hundredths of a second) while it
    // is shown: moving from the frame's width to -width (or the other way), or centred.
    double LeftAt(const SubtitleComment& comment, double time) const;
    // The left edge of a static comment's box.
    int StaticLeft(const SubtitleComment& comment) const;
    // The extent of text at sizePx with spacing pixels after each character. Line breaks are
    // CR LF, LF or CR; an empty text is one line of width 0.
    Extent Measure(std::u16string_view text, int sizePx, int spacing) const;

private:
    // The rows a comment keeps to itself: its box and the line spacing below it.
    int Occupied(const SubtitleComment& comment) const;
    // How a row suits a comment: free, free but crowded (the last scrolling comment on it has
    // not yet moved startFromWidthRate of the width away), or blocked.
    enum class RowState { Free, Crowded, Blocked };
    // The comments last on a row already checked on the rows above, which need no second
    // check.
    struct Checked {
        int scroll = -1, reverse = -1, still = -1;
    };
    // The state of row for comment against the comments that used it last; who is the
    // comment that crowds or blocks it.
    RowState StateOf(int row, const SubtitleComment& comment, Checked& checked, int& who) const;
    // Whether next may use a row whose last moving comment (either way) is last.
    bool MovingFree(const SubtitleComment& last, const SubtitleComment& next, bool& roomy) const;
    bool Follows(const SubtitleComment& last, const SubtitleComment& next) const;
    bool Roomy(const SubtitleComment& last, const SubtitleComment& next) const;
    // The left side of a static comment's box as a comment moving as kind meets it: its own
    // for right-to-left comments, mirrored for left-to-right ones, whose geometry is the
    // mirror image.
    int StaticLeftFor(const SubtitleComment& still, CommentKind kind) const;
    bool ScrollPassesStatic(const SubtitleComment& still, const SubtitleComment& next) const;
    bool StaticAfterScroll(const SubtitleComment& last, const SubtitleComment& still) const;
    // The lowest bottom edge of comment's area.
    int AreaBottom(const SubtitleComment& comment) const;
    // The top of a free place for comment (from the top or the bottom as its kind says), or
    // -1.
    int Find(const SubtitleComment& comment) const;
    // Puts a comment no row was free for on the lane where it overlaps the fewest comments
    // shown; false when no lane fits it.
    bool Share(SubtitleComment& comment);
    // The top of the first free place from the top down, preferring one that is not crowded;
    // or -1.
    int FindFromTop(const SubtitleComment& comment) const;
    // The top of the first free place from the bottom up, or -1.
    int FindFromBottom(const SubtitleComment& comment) const;
    void Occupy(int index, const SubtitleComment& comment);

    const SubtitleSettings& m_settings;
    mutable WidthCache m_widths;
    bool m_preferRoomy;
    std::int64_t m_scrollDuration;
    std::int64_t m_staticDuration;
    // The comments being laid out, and per pixel row the index of the last scrolling and of
    // the last static comment on it (-1: none yet).
    const std::vector<SubtitleComment>* m_comments = nullptr;
    std::vector<std::int32_t> m_lastScroll;
    std::vector<std::int32_t> m_lastReverse;
    std::vector<std::int32_t> m_lastStatic;
    // The ends of the comments put on shared rows, by their top row.
    std::vector<std::vector<std::int64_t>> m_sharedEnds;
};
