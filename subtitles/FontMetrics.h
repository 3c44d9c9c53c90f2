// SPDX-License-Identifier: MIT
// Character widths from the installed fonts: the font that fontconfig gives for a family
// name, and for a character that font lacks, the first font of fontconfig's list for that
// family that has it, as the renderer falls back. A family that is not installed is replaced
// by fontconfig's choice for the comments' language, which the subtitle file then names, so
// the renderer draws with the fonts measured. Emoji are measured in the emoji font. Sizes are
// taken as the renderer takes them: the font's Windows ascent plus descent fill the size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "subtitles/TextMeasure.h"

class CFontMetrics : public TextMeasure {
public:
    // Looks up the fonts for family (UTF-16), or when it is not installed for fontconfig's
    // choice for language ("zh-cn", "ja"; empty: its default), and the emoji font (empty:
    // none); nothing is loaded until a width is asked for.
    explicit CFontMetrics(const std::u16string& family, const std::string& language = {},
                          const std::u16string& emojiFamily = {});
    ~CFontMetrics() override;
    CFontMetrics(const CFontMetrics&) = delete;
    CFontMetrics& operator=(const CFontMetrics&) = delete;

    // The unhinted advance (not cached: see WidthCache). A character no font has, and every
    // character when no font is installed, measures as the size itself (a full-width box),
    // which no rendered glyph exceeds by much.
    double Advance(char32_t codePoint, int sizePx) override;
    // The file of the font used for most characters; empty when none was found.
    std::string PrimaryFile() const;
    // The family measured: the one asked for when it is installed, else its replacement
    // (the one asked for when fontconfig has no font at all).
    const std::u16string& FamilyUsed() const;
    // True when the emoji family asked for is installed.
    bool HasEmojiFont() const;
    // True when fontconfig has a font of family (UTF-16) or family is one of its generic
    // names.
    static bool IsInstalled(const std::u16string& family);

private:
    struct Fonts;

    std::unique_ptr<Fonts> m_fonts;
};
