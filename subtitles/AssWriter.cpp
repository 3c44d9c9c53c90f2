#include "subtitles/AssWriter.h"

#include <charconv>
#include <cmath>

#include "platform/CString.h"
#include "platform/XmlUtf.h"

namespace {

// Keeps a typed backslash from pairing with the next character: zero-width, no line break.
constexpr char kWordJoiner[] = "\xE2\x81\xA0";

void AppendNumber(long long value, std::string& out) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void AppendTwoDigits(long long value, std::string& out) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// H:MM:SS.cc from hundredths of a second (0 and above).
void AppendTime(std::int64_t hundredths, std::string& out) {
    AppendNumber(hundredths / 360000, out);
    out += ':';
    AppendTwoDigits(hundredths / 6000 % 60, out);
    out += ':';
    AppendTwoDigits(hundredths / 100 % 60, out);
    out += '.';
    AppendTwoDigits(hundredths % 100, out);
}

// True for the characters that form an escape after a backslash.
bool PairsWithBackslash(char16_t c) {
    return c == u'N' || c == u'n' || c == u'h' || c == u'{' || c == u'}';
}

}  // namespace

CAssWriter::CAssWriter(const SubtitleSettings& settings, const CCommentLayout& layout)
    : m_settings(settings), m_layout(layout) {}

bool CAssWriter::IsDark(std::uint32_t rgb) {
    // Luma as ITU-R BT.601 weighs the channels, against the middle of its range.
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 299 * r + 587 * g + 114 * b < 128 * 1000;
}

void CAssWriter::AppendColor(std::uint32_t rgb, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    out += "&H";
    for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(bgr >> shift) & 0xF];
    out += '&';
}

void CAssWriter::AppendEscaped(std::u16string_view text, std::string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        switch (c) {
            case 0:
                continue;
            case u'\r':
                if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                out += "\\N";
                continue;
            case u'\n':
                out += "\\N";
                continue;
            case u'{':
                out += "\\{";
                continue;
            case u'}':
                out += "\\}";
                continue;
            case u'\\':
                out += '\\';
                if (i + 1 < text.size() && PairsWithBackslash(text[i + 1])) out += kWordJoiner;
                continue;
            default:
                break;
        }
        // A unit, or a surrogate pair, as UTF-8; a lone surrogate as U+FFFD.
        char bytes[4];
        const char16_t* at = text.data() + i;
        out.append(bytes, EncodeUtf8(at, bytes));
        i = static_cast<size_t>(at - text.data()) - 1;
    }
}

void CAssWriter::AppendHeader(std::string& out) const {
    const SubtitleSettings& s = m_settings;
    // A comma would end the font's field early.
    std::u16string font = s.fontName;
    for (char16_t& c : font)
        if (c == u',') c = u' ';
    out += "[Script Info]\nScriptType: v4.00+\nPlayResX: ";
    AppendNumber(s.videoWidth, out);
    out += "\nPlayResY: ";
    AppendNumber(s.videoHeight, out);
    out += "\nWrapStyle: 2\nScaledBorderAndShadow: yes\nYCbCr Matrix: None\n\n";
    out +=
        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
        "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
        "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
        "Encoding\nStyle: Comment,";
    out += CString(font).ToUtf8();
    out += ',';
    AppendNumber(s.fontSize[kSizeMedium], out);
    out += ",&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,";
    AppendNumber(s.wordSpacing[kSizeMedium], out);
    out += ",0,1,";
    AppendNumber(s.outline, out);
    out +=
        ",0,7,0,0,0,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
        "MarginV, Effect, Text\n";
}

void CAssWriter::AppendEvent(const SubtitleComment& comment, std::u16string_view text,
                             std::string& out) const {
    const std::int64_t end = comment.start + m_layout.DurationOf(comment.kind);
    if (end <= 0) return;
    const std::int64_t start = comment.start < 0 ? 0 : comment.start;
    const int outline = m_settings.outline;
    out += "Dialogue: 0,";
    AppendTime(start, out);
    out += ',';
    AppendTime(end, out);
    out += ",Comment,,0,0,0,,{";
    const int top = comment.y + outline;
    if (comment.kind == CommentKind::Scroll) {
        out += "\\move(";
        AppendNumber(std::lround(m_layout.LeftAt(comment, static_cast<double>(start))) + outline,
                     out);
        out += ',';
        AppendNumber(top, out);
        out += ',';
        AppendNumber(outline - comment.width, out);
        out += ',';
        AppendNumber(top, out);
        out += ')';
    } else {
        out += "\\pos(";
        AppendNumber(m_layout.StaticLeft(comment) + outline, out);
        out += ',';
        AppendNumber(top, out);
        out += ')';
    }
    if (comment.fontSize != m_settings.fontSize[kSizeMedium]) {
        out += "\\fs";
        AppendNumber(comment.fontSize, out);
    }
    if (m_settings.wordSpacing[comment.sizeClass] != m_settings.wordSpacing[kSizeMedium]) {
        out += "\\fsp";
        AppendNumber(m_settings.wordSpacing[comment.sizeClass], out);
    }
    if ((comment.color & 0xFFFFFF) != 0xFFFFFF) {
        out += "\\c";
        AppendColor(comment.color, out);
    }
    if (IsDark(comment.color)) {
        out += "\\3c";
        AppendColor(0xFFFFFF, out);
    }
    out += '}';
    AppendEscaped(text, out);
    out += '\n';
}
