// SPDX-License-Identifier: MIT
// The payload of a positioned comment (display mode 7): a JSON array whose items are, in
// order, the start x and y, the opacity "from-to", the seconds shown, the text, the rotations
// about Z and Y (degrees), the end x and y, the move's duration and delay (milliseconds), the
// outline flag, the font, the linear-motion flag and a motion path ("M x,y L x,y ...").
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PositionedPayload {
    // A coordinate as the player reads it: a number written with a decimal point and at most
    // 1 is a share of the player's width or height; any other number is in its pixels.
    struct Coordinate {
        double value = 0;
        bool share = false;
    };
    struct Point {
        double x = 0, y = 0;  // player pixels
    };

    Coordinate x, y;
    // Opacity from 0 (clear) to 1 (opaque) at the start and at the end.
    double opacityFrom = 1, opacityTo = 1;
    double seconds = 4.5;
    std::u16string text;
    double rotateZ = 0, rotateY = 0;
    // Where it moves to (when moves), how long the move takes and after how long it starts.
    bool moves = false;
    Coordinate toX, toY;
    double moveMs = 500, delayMs = 0;
    bool outline = true;
    std::u16string font;
    bool linear = false;
    // The motion path's points; empty when there is none. A path replaces the start and end.
    std::vector<Point> path;
};

// Reads a payload. False when text is no JSON array or lacks the first five items (position,
// opacity, seconds and text) in a form that can be used. An array cut short after its text,
// as the site's length limit cuts long paths, keeps what was read before the cut.
bool ReadPositionedPayload(std::u16string_view text, PositionedPayload& payload);
