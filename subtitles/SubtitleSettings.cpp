#include "subtitles/SubtitleSettings.h"

#include <algorithm>
#include <cmath>

#include "tunecraft/Tunecraft.h"

namespace {

void TakePositive(int& target, int value) {
    if (value > 0) target = value;
}

void TakePositive(double& target, double value) {
    if (value > 0) target = value;
}

void TakeNonNegative(int& target, int value) {
    if (value >= 0) target = value;
}

}  // namespace

SubtitleSettings SubtitleSettings::FromTunecraft(const CTunecraft& config) {
    SubtitleSettings s;
    TakePositive(s.videoWidth, config.m_DefaultVideoWidth);
    TakePositive(s.videoHeight, config.m_DefaultVideoHeight);
    if (!config.m_FontName.IsEmpty()) s.fontName = config.m_FontName.str();
    const int sizes[] = {config.m_FontSizeSmall, config.m_FontSizeMedium, config.m_FontSizeBig};
    const int lines[] = {config.m_LineSpacingSmall, config.m_LineSpacingMedium,
                         config.m_LineSpacingBig};
    const int words[] = {config.m_WordSpacingSmall, config.m_WordSpacingMedium,
                         config.m_WordSpacingBig};
    for (int i = 0; i < kSizeClassCount; ++i) {
        TakePositive(s.fontSize[i], sizes[i]);
        TakeNonNegative(s.lineSpacing[i], lines[i]);
        TakeNonNegative(s.wordSpacing[i], words[i]);
    }
    TakePositive(s.scrollSeconds, config.m_DisplayTimeNaka);
    TakePositive(s.staticSeconds, config.m_DisplayTimeStatic);
    s.scrollOn = config.m_IsTransNaka != 0;
    s.bottomOn = config.m_IsTransShita != 0;
    s.topOn = config.m_IsTransUe != 0;
    s.trimEndHalfBlank = config.m_TrimEndHalfBlank != 0;
    s.utf8 = config.m_OutputIsUTF8 != 0;
    if (config.m_StartFromWidthRate >= 0) s.startFromWidthRate = config.m_StartFromWidthRate;
    return s;
}

SubtitleSettings SubtitleSettings::ForFrame(int width, int height) const {
    SubtitleSettings s = *this;
    s.videoWidth = width;
    s.videoHeight = height;
    if (keepPixels || videoHeight <= 0 || height == videoHeight) return s;
    const double scale = static_cast<double>(height) / videoHeight;
    const auto scaled = [scale](int value, int least) {
        return std::max(least, static_cast<int>(std::lround(value * scale)));
    };
    for (int i = 0; i < kSizeClassCount; ++i) {
        s.fontSize[i] = scaled(fontSize[i], 1);
        s.lineSpacing[i] = scaled(lineSpacing[i], 0);
        s.wordSpacing[i] = scaled(wordSpacing[i], 0);
    }
    s.outline = outline > 0 ? scaled(outline, 1) : 0;
    s.sizeScale = sizeScale * scale;
    return s;
}
