// SPDX-License-Identifier: MIT
// Reading the JSON comment files: Niconico's (the comment API's response, the flat array of its
// comment objects, {globalComments, threads}, and the older array of {ping}, {thread}, {chat}
// objects) and dandanplay's ({count, comments: [{cid, p, m}]}). The file streams through
// RapidJSON's SAX reader; only the comment being read is held.
#pragma once

#include "splicer/InputBytes.h"
#include "splicer/Splicer.h"

// Reads the opened JSON file. Niconico comments read as the Niconico XML reader gives them (play
// time in hundredths of a second, the commands as mail, the posting time in seconds since
// 1970); dandanplay comments as the site format's (seconds, size 25, decimal colours). Results
// as StreamCommentFile's: a file that breaks off or is not JSON stops with status
// SPLICER_E_BROKENJSON and the offset, line and column of the fault; JSON of neither shape gives
// -1 with SPLICER_E_UNKNOWNFORMAT.
long StreamJsonFile(InputBytes& input, SplicerCommentSink& sink, SplicerReadResult& result,
                    const SplicerReadOptions& options);
