// SPDX-License-Identifier: MIT
#include "subtitles/SubtitleSettings.h"

#include <algorithm>
#include <cmath>

#include "subtitles/SubtitleOptions.h"

SubtitleSettings SubtitleSettings::FromTunecraft(const CTunecraft& config) {
    return SettingsFromTunecraft(config, nullptr);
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
