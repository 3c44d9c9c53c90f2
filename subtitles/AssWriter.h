// The text of an Advanced SubStation Alpha (v4.00+) file for laid-out comments, in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "subtitles/CommentLayout.h"
#include "subtitles/SubtitleComment.h"
#include "subtitles/SubtitleSettings.h"

class CAssWriter {
public:
    // Writes for settings, with the positions and durations of layout; both must outlive it.
    CAssWriter(const SubtitleSettings& settings, const CCommentLayout& layout);

    // Appends the script information, the one style and the events' format line.
    void AppendHeader(std::string& out) const;
    // Appends the Dialogue line of a Placed or Shared comment whose text is text; a comment
    // that ends before time 0 gives nothing, one that starts before it is cut to start at 0.
    void AppendEvent(const SubtitleComment& comment, std::u16string_view text,
                     std::string& out) const;
    // Appends text in UTF-8 so that it shows as typed: braces and backslashes never start
    // tags or escapes, line breaks (CR LF, LF, CR) become ASS line breaks, NUL is left out.
    static void AppendEscaped(std::u16string_view text, std::string& out);
    // The colour as ASS writes it: "&HBBGGRR&".
    static void AppendColor(std::uint32_t rgb, std::string& out);
    // True when a colour is dark enough to want a light outline.
    static bool IsDark(std::uint32_t rgb);

private:
    const SubtitleSettings& m_settings;
    const CCommentLayout& m_layout;
};
