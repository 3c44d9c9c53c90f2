// SPDX-License-Identifier: MIT
// Which reader a record came from, which decides how its play time and size read.
#pragma once

enum class RecordKind {
    // Site format (and the compact format): seconds, sizes in pixels, decimal colours.
    Site,
    // As the Niconico reader gives them: hundredths of a second, sizes 1 (small), 2
    // (medium), 3 (big), colours as "0xRRGGBB".
    Niconico,
    // Niconico records as the comment document holds them after loading: seconds, sizes 1 to
    // 3, decimal colours.
    NiconicoInSeconds,
};

// How one kind reads.
struct RecordKindRule {
    RecordKind kind;
    double secondsPerUnit;  // of the play time
    bool sizeClasses;       // true: sizes 1 to 3 name classes; false: pixels
};

// The rule of kind.
const RecordKindRule& RuleOf(RecordKind kind);
