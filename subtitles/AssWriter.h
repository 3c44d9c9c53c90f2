// SPDX-License-Identifier: MIT
// The text of an Advanced SubStation Alpha (v4.00+) file for laid-out comments, in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "subtitles/CommentLayout.h"
#include "subtitles/LiveEvent.h"
#include "subtitles/PositionedComment.h"
#include "subtitles/SubtitleComment.h"
#include "subtitles/SubtitleSettings.h"

class CAssWriter {
public:
    // Writes for settings, with the positions and durations of layout; both must outlive it.
    CAssWriter(const SubtitleSettings& settings, const CCommentLayout& layout);

    // Appends the script information, the one style and the events' format line.
    void AppendHeader(std::string& out) const;
    // Appends the Dialogue line of a positioned comment, on a layer above the others, its
    // places fitted from the player into the frame; nothing when it ends before time 0.
    void AppendPositioned(const PositionedComment& comment, std::string& out) const;
    // Appends the Dialogue line of a Placed or Shared comment whose text is text; a comment
    // that ends before time 0 gives nothing, one that starts before it is cut to start at 0.
    void AppendEvent(const SubtitleComment& comment, std::u16string_view text,
                     std::string& out) const;
    // Appends the Dialogue line of a live event in slot (0 at the bottom of the left side): a
    // box with the user and the price over the message (cut to one line) for a super chat,
    // one line for a gift or guard purchase.
    void AppendLive(const LiveEvent& event, int slot, std::string& out) const;
    // The height of a slot of live events, in pixels of the frame.
    int LiveSlotHeight() const;
    // Appends text in UTF-8 so that it shows as typed: braces and backslashes never start
    // tags or escapes, line breaks (CR LF, LF, CR) become ASS line breaks, NUL is left out.
    static void AppendEscaped(std::u16string_view text, std::string& out);
    // AppendEscaped, with the runs of emoji drawn in the settings' emoji font (when set) and
    // then back in font.
    void AppendText(std::u16string_view text, std::u16string_view font, std::string& out) const;
    // The colour as ASS writes it: "&HBBGGRR&".
    static void AppendColor(std::uint32_t rgb, std::string& out);
    // True when a colour is dark enough to want a light outline.
    static bool IsDark(std::uint32_t rgb);

private:
    // A point of the player in the frame.
    double FrameX(double playerX) const { return m_offsetX + playerX * m_zoom; }
    double FrameY(double playerY) const { return m_offsetY + playerY * m_zoom; }
    double FrameX(const PositionedPayload::Coordinate& c) const {
        return FrameX(c.share ? c.value * m_settings.playerWidth : c.value);
    }
    double FrameY(const PositionedPayload::Coordinate& c) const {
        return FrameY(c.share ? c.value * m_settings.playerHeight : c.value);
    }

    const SubtitleSettings& m_settings;
    const CCommentLayout& m_layout;
    // The player's picture fitted into the frame: its scale and its top left corner.
    double m_zoom = 1, m_offsetX = 0, m_offsetY = 0;
};
