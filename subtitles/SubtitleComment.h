// SPDX-License-Identifier: MIT
// One comment on its way to the subtitle file: what the layout needs of it and, once laid
// out, where it is shown.
#pragma once

#include <cstdint>

#include "subtitles/SubtitleSettings.h"

// How a comment moves: across the frame from right to left, standing still at the bottom or
// at the top, centred, or across the frame from left to right.
enum class CommentKind : std::uint8_t { Scroll, Bottom, Top, Reverse };

// What the layout made of a comment.
enum class CommentFate : std::uint8_t {
    Waiting,  // not laid out yet
    Placed,   // on a row where it overlaps no other comment
    Shared,   // no row was free; shown on a row shared with others (when asked for)
    Dropped,  // no row was free; not shown
};

struct SubtitleComment {
    // When it appears, in hundredths of a second of the video (may be below 0).
    std::int64_t start = 0;
    // Its text: a stretch of the converter's text pool, in UTF-16 code units.
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    // 24-bit RGB.
    std::uint32_t color = 0xFFFFFF;
    // Font size in pixels of the frame.
    std::int32_t fontSize = 25;
    // Set by the layout: the box around the text and its outline, in pixels of the frame.
    // A scrolling box moves from left edge videoWidth to -width (a reverse one the other
    // way); a static one is centred.
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t sizeClass = kSizeMedium;
    CommentKind kind = CommentKind::Scroll;
    CommentFate fate = CommentFate::Waiting;
};
