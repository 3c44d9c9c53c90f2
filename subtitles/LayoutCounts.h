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
    // Not shown: a display mode that is not converted (6 and up, 0, or not a number).
    std::int64_t otherMode = 0;
    // Not shown: their kind (scrolling, bottom or top) is switched off.
    std::int64_t switchedOff = 0;
    // Not shown: they end before the video starts (play time below 0).
    std::int64_t beforeStart = 0;
};
