// SPDX-License-Identifier: MIT
// Reading protobuf segments: one file, several, or the segments of a folder, as one comment
// file in play-time order.
#pragma once

#include "splicer/InputBytes.h"
#include "splicer/Splicer.h"

// True when path names a folder.
bool IsFolder(const CString& path);

// Reads the opened file whose first bytes are no XML or JSON: a protobuf segment, else -1
// with status SPLICER_E_UNKNOWNFORMAT. Results as StreamCommentFile's.
long StreamSegmentFile(InputBytes& input, SplicerCommentSink& sink, SplicerReadResult& result,
                       const SplicerReadOptions& options);
