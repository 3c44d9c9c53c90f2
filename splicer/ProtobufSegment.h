// SPDX-License-Identifier: MIT
// The protobuf segments of a video's comments (DmSegMobileReply): one message per stretch of
// the video, its field 1 repeating one DanmakuElem per comment. Each comment becomes the record
// and extra that the same comment of a compact file gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "splicer/Splicer.h"

// One comment of a segment: its play time in milliseconds (for ordering), the record, and the
// fields that the compact format keeps beside it.
struct SegmentComment {
    std::int64_t progress = 0;
    ZobexSubEx sub;
    CompactExtra extra;
};

// How far a segment was decoded.
struct SegmentParse {
    // True when the whole segment was decoded.
    bool complete = true;
    // Where decoding stopped, in bytes from the segment's start, when not complete.
    std::size_t offset = 0;
    // The smallest and largest play time of its comments (0 and 0 without a comment).
    std::int64_t first = 0;
    std::int64_t last = 0;
    // The number of comments decoded.
    std::size_t count = 0;
};

// Decodes the segment in bytes, appending its comments to comments (when given) in the
// segment's order; fields the message does not define are skipped. A segment that breaks off
// or holds a field of the wrong wire type stops there with the comments before it.
SegmentParse ParseSegment(std::string_view bytes, std::vector<SegmentComment>* comments);

// True when bytes start as a segment does: with a comment (field 1) that decodes as one, or,
// for a segment without comments, when all of bytes decodes. An empty text is no segment.
bool LooksLikeSegment(std::string_view bytes);
