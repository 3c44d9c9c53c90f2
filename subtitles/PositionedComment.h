// SPDX-License-Identifier: MIT
// A positioned comment (display mode 7) on its way to the subtitle file: shown where, how and
// as long as its payload says, above the other comments, which it does not push aside.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "subtitles/PositionedPayload.h"

struct PositionedComment {
    // When it appears, in hundredths of a second of the video (may be below 0).
    std::int64_t start = 0;
    // 24-bit RGB.
    std::uint32_t color = 0xFFFFFF;
    // Font size in pixels of the player.
    std::int32_t fontSize = 25;
    PositionedPayload payload;

    // When it is gone, in hundredths of a second.
    std::int64_t End() const {
        return start + std::max<std::int64_t>(1, std::llround(payload.seconds * 100.0));
    }
};
