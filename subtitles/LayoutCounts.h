// SPDX-License-Identifier: MIT
// How many comments a layout placed, and why the others are not shown.
#pragma once

#include <cstdint>

struct LayoutCounts {
    // Shown on a row of their own.
    std::int64_t placed = 0;
    // Shown on a shared row because no row was free (only when that is asked for).
    std::int64_t shared = 0;
    // Not shown: no row was free at their time.
    std::int64_t dropped = 0;
    // Of the placed: top and bottom comments that waited for a free row.
    std::int64_t waited = 0;
    // Not shown: the most comments on screen at once were already shown.
    std::int64_t overLimit = 0;
    // Positioned comments (mode 7), shown where their payload puts them.
    std::int64_t positioned = 0;
    // Not shown: a positioned comment whose payload could not be read.
    std::int64_t unreadablePositioned = 0;
    // Not shown: code comments (mode 8), which only the site's player can run.
    std::int64_t code = 0;
    // Not shown: Niconico owner-script lines (texts beginning with "/"), commands to the
    // player rather than comments.
    std::int64_t scripts = 0;
    // Live recordings' super chats, gifts and guard purchases shown; those left out for their
    // price, or for want of room in the corner.
    std::int64_t live = 0;
    std::int64_t belowPriceFloor = 0;
    std::int64_t liveDropped = 0;
    // Not shown: a display mode that is not converted (9 and up, 0, or not a number).
    std::int64_t otherMode = 0;
    // Not shown: their kind (scrolling, bottom or top) is switched off.
    std::int64_t switchedOff = 0;
    // Not shown: they end before the video starts (play time below 0).
    std::int64_t beforeStart = 0;
};
