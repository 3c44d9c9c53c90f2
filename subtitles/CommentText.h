// SPDX-License-Identifier: MIT
// Comment texts as viewers of each site see them.
#pragma once

#include <string>
#include <string_view>

// Appends text, a comment of the video site, to out as its player shows it: a literal "/n"
// breaks the line, and character references that the site escaped once more than needed
// ("&#128514;", "&#x1F602;", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" left in the text) are
// their characters. A reference to no character (0, a surrogate, beyond U+10FFFF) stays as
// typed.
void AppendSiteTextAsShown(std::u16string_view text, std::u16string& out);

// True for a Niconico owner-script line (a text beginning with "/"): a command to the player,
// not a comment.
bool IsOwnerScript(std::u16string_view text);

// True for the characters drawn in the emoji font: the pictographs of the planes above the
// basic one, with the joiners and variation selectors between them.
bool IsEmoji(char32_t codePoint);
