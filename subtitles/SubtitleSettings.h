// SPDX-License-Identifier: MIT
// What a conversion of comments to subtitles needs to know: the numbers of the companion
// program's Translation settings, plus the converter's own options.
#pragma once

// The comment and configuration libraries sit below this one and must not use it.
#if defined(splicer_EXPORTS) || defined(tunecraft_EXPORTS)
#error "the subtitle library is not for the libraries it builds on"
#endif

#include <string>

class CTunecraft;

// The three size classes of comments; Niconico's sizes 1, 2 and 3 name them directly.
enum SizeClass { kSizeSmall = 0, kSizeMedium = 1, kSizeBig = 2, kSizeClassCount = 3 };

// The bounds of the settings (see SubtitleOptions.h for every range): the largest side of the
// frame (the layout keeps an entry per pixel row), the largest font size (also the size a
// comment of a larger one is shown at), the largest line spacing and the longest display time
// in seconds.
inline constexpr int kLargestFrame = 16384;
inline constexpr int kLargestFont = 1000;
inline constexpr int kLargestSpacing = 1000;
inline constexpr double kLongestDisplay = 3600;

struct SubtitleSettings {
    // The subtitle's frame (PlayResX, PlayResY): the size that pixel values refer to.
    int videoWidth = 512;
    int videoHeight = 384;
    // The style's font; the renderer substitutes another when it is not installed.
    std::u16string fontName = u"宋体";
    // Per size class: the font size in pixels, the space kept below each line, and the letter
    // spacing.
    int fontSize[kSizeClassCount] = {15, 25, 37};
    int lineSpacing[kSizeClassCount] = {6, 10, 5};
    int wordSpacing[kSizeClassCount] = {1, 1, 2};
    // How long scrolling comments take to cross the frame, and static ones stay.
    double scrollSeconds = 3.0;
    double staticSeconds = 3.0;
    // Which kinds are converted: scrolling, bottom, top.
    bool scrollOn = true;
    bool bottomOn = true;
    bool topOn = true;
    // Cut U+0020 at the end of each text.
    bool trimEndHalfBlank = false;
    // True: UTF-8; false: the ANSI code page of the configuration library's text file.
    bool utf8 = false;
    // A scrolling comment prefers a row whose last comment's tail is already left of this
    // share of the width; it takes any row without overlap only when no such row is free.
    double startFromWidthRate = 0.7;
    // When no row is free: false drops the comment, true shows it on the row where it
    // overlaps the fewest others instead.
    bool keepWhenFull = false;
    // The share of the frame's height, from the top, that scrolling comments use.
    double scrollArea = 1.0;
    // The share of the frame's height at the bottom kept free of comments (for the video's
    // own subtitles).
    double freeBottom = 0.0;
    // The most comments on screen at once (positioned ones aside); 0: no limit.
    int maxOnScreen = 0;
    // The share of their display time that top and bottom comments may wait for a free row
    // before they are dropped (they then show for their whole time, late).
    double staticWait = 0.0;
    // The outline around each glyph, in pixels.
    int outline = 1;

    // The converter's options beyond the configuration library's.
    // The player whose pixels positioned comments (mode 7) give their places and sizes in;
    // its picture is fitted into the frame, centred.
    int playerWidth = 891;
    int playerHeight = 589;
    // Positioned comments are converted.
    bool positionedOn = true;
    // How the comments are drawn: their opacity (0 clear to 1 opaque), the shadow's distance
    // in pixels, and bold letters.
    double opacity = 1.0;
    int shadow = 0;
    bool bold = false;
    // The font drawn for emoji, which libass cannot draw from colour bitmap fonts; empty, or
    // a family that is not installed, leaves them to the comment font's fallback.
    std::u16string emojiFont = u"Symbola";
    // Live recordings: super chats shown as boxes in the bottom left corner; gifts and guard
    // purchases as one line each there too (when liveGifts); any of them below priceFloor
    // yuan left out.
    bool superChats = true;
    bool liveGifts = false;
    double priceFloor = 0;
    // Comments that merging made stand for several show the count after their text.
    bool showRepeats = false;
    // The language whose glyph forms the fallback font of a missing fontName should have
    // (fontconfig's form, such as "zh-cn" or "ja"); empty: fontconfig's default.
    std::string language = "zh-cn";

    // ForFrame keeps the sizes in pixels as given.
    bool keepPixels = false;
    // The settings scaled for a frame of width x height: the frame's size set, and unless
    // keepPixels the font sizes, spacings and the outline multiplied by height over this
    // videoHeight (the size they were given for), so the comments look the same at any size.
    // Font sizes in pixels that the comments themselves give scale by sizeScale.
    SubtitleSettings ForFrame(int width, int height) const;
    // The factor ForFrame scaled by (1 when it kept pixels or was not used).
    double sizeScale = 1.0;

    // The settings of config's Translation group; the converter's own options keep their
    // defaults. A value outside its range (see SubtitleOptions.h) keeps the default.
    static SubtitleSettings FromTunecraft(const CTunecraft& config);
};
