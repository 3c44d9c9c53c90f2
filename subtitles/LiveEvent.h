// SPDX-License-Identifier: MIT
// What a live recording holds beside its comments: super chats (paid messages shown for a
// while), gifts and guard purchases, read from the elements the recorders write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LiveEvent {
    enum class Kind { SuperChat, Gift, Guard };
    Kind kind = Kind::SuperChat;
    // When it appears and how long it stays, in hundredths of a second.
    std::int64_t start = 0;
    std::int64_t duration = 0;
    std::u16string user;
    // A super chat's message, or the gift's or guard level's name.
    std::u16string text;
    int count = 1;
    // What it cost, in yuan.
    double yuan = 0;
};

// Reads the element localName ("sc", "gift" or "guard") whose markup (with its attributes) and
// text a reader kept. Prices are normalised to yuan: a super chat's price is in yuan, gifts
// and guards are priced in gold seeds (1000 to the yuan; silver seeds are free). False for any
// other element and for one without a play time ("ts").
bool ReadLiveEvent(std::u16string_view localName, std::u16string_view markup,
                   std::u16string_view text, LiveEvent& event);
