#include "subtitles/SubtitleSettings.h"

#include "subtitles/SubtitleOptions.h"

SubtitleSettings SubtitleSettings::FromTunecraft(const CTunecraft& config) {
    return SettingsFromTunecraft(config, nullptr);
}
