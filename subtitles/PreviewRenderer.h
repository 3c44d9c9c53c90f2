// SPDX-License-Identifier: MIT
// Draws frames of a subtitle file as a player would show them, for a preview: the file is read
// once into a track, and each frame is the background with the subtitles blended over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ass_library;
struct ass_renderer;
struct ass_track;

class CPreviewRenderer {
public:
    // A renderer of 512 x 384 frames over a dark grey, with no track; fonts from fontconfig.
    CPreviewRenderer();
    ~CPreviewRenderer();
    CPreviewRenderer(const CPreviewRenderer&) = delete;
    CPreviewRenderer& operator=(const CPreviewRenderer&) = delete;

    // Replaces the track by the subtitle file's text (UTF-8) and sets the frame to width x
    // height (each at least 1). False when no track could be read from it: frames then show
    // the background alone.
    bool Load(const std::string& text, int width, int height);
    // The colour (0xRRGGBB) behind the subtitles where no picture is set.
    void SetBackgroundColor(std::uint32_t rgb);
    // A picture behind the subtitles: Width() x Height() pixels 0xAARRGGBB, row by row (alpha
    // ignored). Any other size, empty included, removes the picture.
    void SetBackgroundPicture(std::vector<std::uint32_t> pixels);

    // The frame at ms milliseconds: Width() x Height() pixels 0xFFRRGGBB, row by row. Valid
    // until the next call of any member.
    const std::vector<std::uint32_t>& RenderFrame(long long ms);
    // Whether the last frame rendered showed any subtitle.
    bool LastFrameHadSubtitles() const { return m_hadSubtitles; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    void FillBackground();

    ass_library* m_library = nullptr;
    ass_renderer* m_renderer = nullptr;
    ass_track* m_track = nullptr;
    int m_width = 512;
    int m_height = 384;
    std::uint32_t m_background = 0x202020;
    std::vector<std::uint32_t> m_picture;
    std::vector<std::uint32_t> m_frame;
    bool m_hadSubtitles = false;
};
