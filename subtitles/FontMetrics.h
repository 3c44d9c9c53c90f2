// Character widths from the installed fonts: the font that fontconfig gives for a family
// name, and for a character that font lacks, the first font of fontconfig's list for that
// family that has it, as the renderer falls back. Sizes are taken as the renderer takes them:
// the font's Windows ascent plus descent fill the size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "subtitles/TextMeasure.h"

class CFontMetrics : public TextMeasure {
public:
    // Looks up the fonts for family (UTF-16); nothing is loaded until a width is asked for.
    explicit CFontMetrics(const std::u16string& family);
    ~CFontMetrics() override;
    CFontMetrics(const CFontMetrics&) = delete;
    CFontMetrics& operator=(const CFontMetrics&) = delete;

    // The unhinted advance, cached per code point and size. A character no font has, and
    // every character when no font is installed, measures as the size itself (a full-width
    // box), which no rendered glyph exceeds by much.
    double Advance(char32_t codePoint, int sizePx) override;
    // The file of the font used for most characters; empty when none was found.
    std::string PrimaryFile() const;

private:
    struct Fonts;
    // Widths of one size: the Basic Multilingual Plane in a table (below 0: not measured
    // yet), the other planes in a map.
    struct SizeCache {
        int size = 0;
        std::vector<float> plane0;
        std::unordered_map<char32_t, float> others;
    };

    double Measure(char32_t codePoint, int sizePx);
    SizeCache& CacheOf(int sizePx);

    std::unique_ptr<Fonts> m_fonts;
    std::vector<SizeCache> m_caches;
    SizeCache* m_lastCache = nullptr;
};
