// SPDX-License-Identifier: MIT
// Renders subtitle text with libass, as a player would, into masks of the pixels each event
// covers, or into a picture over a plain background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ass_library;
struct ass_renderer;
struct ass_track;

// The pixels one rendering covers (any alpha above 0, outline included) and their bounds.
struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> on;
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive bounds; right < left: empty
    bool Empty() const { return right < left; }
    bool Overlaps(const Mask& other) const;
};

class LibassFrame {
public:
    // A renderer for frames of width x height, fonts from fontconfig.
    LibassFrame(int width, int height);
    ~LibassFrame();
    LibassFrame(const LibassFrame&) = delete;
    LibassFrame& operator=(const LibassFrame&) = delete;

    // Keeps text's events apart: each Dialogue line becomes a track of its own with the
    // header, so that each one's pixels can be told apart. Returns how many there are.
    size_t LoadEvents(const std::string& text);
    // The pixels of event index (in file order) at time ms.
    Mask EventAt(size_t index, long long ms);
    // The pixels of the whole text at time ms.
    Mask FrameAt(const std::string& text, long long ms);
    // Draws the whole text at time ms over a plain background into a PNG file; false when it
    // cannot be written.
    bool WritePng(const std::string& text, long long ms, const std::string& path);

private:
    Mask Render(ass_track* track, long long ms);

    int m_width, m_height;
    ass_library* m_library = nullptr;
    ass_renderer* m_renderer = nullptr;
    std::vector<ass_track*> m_events;
};
