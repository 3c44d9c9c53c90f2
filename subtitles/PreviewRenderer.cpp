// SPDX-License-Identifier: MIT
#include "subtitles/PreviewRenderer.h"

#include <ass/ass.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// libass tells of every font it picks; only its errors are worth a line on stderr.
void ErrorsOnly(int level, const char* format, va_list args, void*) {
    if (level > 1) return;
    std::fputs("libass: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

}  // namespace

CPreviewRenderer::CPreviewRenderer() {
    m_library = ass_library_init();
    ass_set_message_cb(m_library, ErrorsOnly, nullptr);
    m_renderer = ass_renderer_init(m_library);
    ass_set_frame_size(m_renderer, m_width, m_height);
    ass_set_storage_size(m_renderer, m_width, m_height);
    ass_set_fonts(m_renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
}

CPreviewRenderer::~CPreviewRenderer() {
    if (m_track) ass_free_track(m_track);
    ass_renderer_done(m_renderer);
    ass_library_done(m_library);
}

bool CPreviewRenderer::Load(const std::string& text, int width, int height) {
    if (m_track) ass_free_track(m_track);
    m_track = nullptr;
    if (width != m_width || height != m_height) {
        m_width = std::max(width, 1);
        m_height = std::max(height, 1);
        ass_set_frame_size(m_renderer, m_width, m_height);
        ass_set_storage_size(m_renderer, m_width, m_height);
        m_picture.clear();
    }
    // libass parses a buffer it may change; the caller's text stays as it is.
    std::string copy = text;
    m_track = ass_read_memory(m_library, copy.data(), copy.size(), nullptr);
    return m_track != nullptr;
}

void CPreviewRenderer::SetBackgroundColor(std::uint32_t rgb) { m_background = rgb & 0xFFFFFF; }

void CPreviewRenderer::SetBackgroundPicture(std::vector<std::uint32_t> pixels) {
    if (pixels.size() != static_cast<size_t>(m_width) * m_height) pixels.clear();
    m_picture = std::move(pixels);
}

void CPreviewRenderer::FillBackground() {
    m_frame.resize(static_cast<size_t>(m_width) * m_height);
    if (m_picture.empty()) {
        std::fill(m_frame.begin(), m_frame.end(), 0xFF000000u | m_background);
        return;
    }
    std::transform(m_picture.begin(), m_picture.end(), m_frame.begin(),
                   [](std::uint32_t pixel) { return 0xFF000000u | pixel; });
}

const std::vector<std::uint32_t>& CPreviewRenderer::RenderFrame(long long ms) {
    FillBackground();
    m_hadSubtitles = false;
    if (!m_track) return m_frame;
    for (ASS_Image* image = ass_render_frame(m_renderer, m_track, ms, nullptr); image;
         image = image->next) {
        // The image's colour is RRGGBBTT, TT being transparency; its bitmap is coverage.
        const unsigned opacity = 255 - (image->color & 0xFF);
        if (opacity == 0) continue;
        const unsigned r = image->color >> 24, g = (image->color >> 16) & 0xFF,
                       b = (image->color >> 8) & 0xFF;
        const int x0 = std::max(image->dst_x, 0), y0 = std::max(image->dst_y, 0);
        const int x1 = std::min(image->dst_x + image->w, m_width);
        const int y1 = std::min(image->dst_y + image->h, m_height);
        for (int y = y0; y < y1; ++y) {
            const unsigned char* coverage = image->bitmap + (y - image->dst_y) * image->stride;
            std::uint32_t* row = &m_frame[static_cast<size_t>(y) * m_width];
            for (int x = x0; x < x1; ++x) {
                const unsigned a = coverage[x - image->dst_x] * opacity / 255;
                if (a == 0) continue;
                m_hadSubtitles = true;
                const std::uint32_t px = row[x];
                const unsigned pr = (px >> 16) & 0xFF, pg = (px >> 8) & 0xFF, pb = px & 0xFF;
                row[x] = 0xFF000000u | (((r * a + pr * (255 - a)) / 255) << 16) |
                         (((g * a + pg * (255 - a)) / 255) << 8) | ((b * a + pb * (255 - a)) / 255);
            }
        }
    }
    return m_frame;
}
