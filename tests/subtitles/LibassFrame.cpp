// SPDX-License-Identifier: MIT
#include "tests/subtitles/LibassFrame.h"

#include <ass/ass.h>
#include <png.h>

#include <algorithm>
#include <cstdio>

bool Mask::Overlaps(const Mask& other) const {
    if (Empty() || other.Empty()) return false;
    if (right < other.left || other.right < left || bottom < other.top || other.bottom < top)
        return false;
    for (size_t i = 0; i < on.size(); ++i)
        if (on[i] && other.on[i]) return true;
    return false;
}

LibassFrame::LibassFrame(int width, int height) : m_width(width), m_height(height) {
    m_library = ass_library_init();
    m_renderer = ass_renderer_init(m_library);
    ass_set_frame_size(m_renderer, width, height);
    ass_set_storage_size(m_renderer, width, height);
    ass_set_fonts(m_renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
}

LibassFrame::~LibassFrame() {
    for (ass_track* track : m_events) ass_free_track(track);
    ass_renderer_done(m_renderer);
    ass_library_done(m_library);
}

size_t LibassFrame::LoadEvents(const std::string& text) {
    for (ass_track* track : m_events) ass_free_track(track);
    m_events.clear();
    const size_t first = text.find("\nDialogue:");
    const std::string header = text.substr(0, first + 1);
    size_t pos = first + 1;
    while (first != std::string::npos && pos < text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string one = header + text.substr(pos, end - pos) + "\n";
        m_events.push_back(ass_read_memory(m_library, one.data(), one.size(), nullptr));
        pos = end + 1;
    }
    return m_events.size();
}

Mask LibassFrame::EventAt(size_t index, long long ms) { return Render(m_events.at(index), ms); }

Mask LibassFrame::FrameAt(const std::string& text, long long ms) {
    std::string copy = text;
    ass_track* track = ass_read_memory(m_library, copy.data(), copy.size(), nullptr);
    Mask mask = Render(track, ms);
    ass_free_track(track);
    return mask;
}

Mask LibassFrame::Render(ass_track* track, long long ms) {
    Mask mask;
    mask.width = m_width;
    mask.height = m_height;
    mask.on.assign(static_cast<size_t>(m_width) * m_height, 0);
    mask.left = m_width;
    mask.top = m_height;
    for (ASS_Image* image = ass_render_frame(m_renderer, track, ms, nullptr); image;
         image = image->next) {
        if ((image->color & 0xFF) == 0xFF) continue;  // fully transparent
        for (int y = 0; y < image->h; ++y) {
            for (int x = 0; x < image->w; ++x) {
                if (image->bitmap[y * image->stride + x] == 0) continue;
                const int fx = image->dst_x + x, fy = image->dst_y + y;
                if (fx < 0 || fy < 0 || fx >= m_width || fy >= m_height) continue;
                mask.on[static_cast<size_t>(fy) * m_width + fx] = 1;
                mask.left = std::min(mask.left, fx);
                mask.right = std::max(mask.right, fx);
                mask.top = std::min(mask.top, fy);
                mask.bottom = std::max(mask.bottom, fy);
            }
        }
    }
    return mask;
}

bool LibassFrame::WritePng(const std::string& text, long long ms, const std::string& path) {
    // A plain dark blue-grey, like a paused video.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(m_width) * m_height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 46;
        rgb[i + 1] = 58;
        rgb[i + 2] = 76;
    }
    std::string copy = text;
    ass_track* track = ass_read_memory(m_library, copy.data(), copy.size(), nullptr);
    for (ASS_Image* image = ass_render_frame(m_renderer, track, ms, nullptr); image;
         image = image->next) {
        const unsigned opacity = 255 - (image->color & 0xFF);
        const unsigned color[3] = {image->color >> 24, (image->color >> 16) & 0xFF,
                                   (image->color >> 8) & 0xFF};
        for (int y = 0; y < image->h; ++y) {
            for (int x = 0; x < image->w; ++x) {
                const int fx = image->dst_x + x, fy = image->dst_y + y;
                if (fx < 0 || fy < 0 || fx >= m_width || fy >= m_height) continue;
                const unsigned a = image->bitmap[y * image->stride + x] * opacity / 255;
                std::uint8_t* px = &rgb[(static_cast<size_t>(fy) * m_width + fx) * 3];
                for (int c = 0; c < 3; ++c) px[c] = (color[c] * a + px[c] * (255 - a)) / 255;
            }
        }
    }
    ass_free_track(track);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y)
        png_write_row(png, &rgb[static_cast<size_t>(y) * m_width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
