// SPDX-License-Identifier: MIT
// The seven commands. Each takes a command line already checked for its command, does the
// work, prints its messages on the console and returns the exit status.
#pragma once

#include "tools/splicer/CommandLine.h"
#include "tools/splicer/Console.h"
#include "tools/splicer/ExitStatus.h"

// info FILE...: a report per file on the console's results; 1 when some file cannot be read
// or broke off without --allow-partial (the others are still reported).
int RunInfo(const CommandLine& line, Console& console);
// convert IN -o OUT: every comment of IN, as Siftwell loads it, written in the site format.
int RunConvert(const CommandLine& line, Console& console);
// merge FIRST OTHER... -o OUT: FIRST's comments, then each other file's comments that the
// result does not yet hold.
int RunMerge(const CommandLine& line, Console& console);
// filter IN -o OUT CONDITION...: the comments that satisfy every condition, in file order.
int RunFilter(const CommandLine& line, Console& console);
// shift IN SECONDS -o OUT: every play time moved by SECONDS.
int RunShift(const CommandLine& line, Console& console);
// ass IN... -o OUT: the inputs merged as merge does, filtered as filter does, written as an
// ASS subtitle file; prints how many comments were placed, dropped and left out.
int RunAss(const CommandLine& line, Console& console);
// play VIDEO [COMMENT-FILE...]: starts mpv on VIDEO with the comment script, which shows the
// comment files (those named, else those beside the video) as a subtitle track; with
// --script-setup, prints the script's texts and the comment files instead. Returns only when
// mpv cannot be started.
int RunPlay(const CommandLine& line, Console& console);
