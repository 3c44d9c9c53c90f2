// SPDX-License-Identifier: MIT
#include "subtitles/AssWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/CString.h"
#include "platform/XmlUtf.h"
#include "subtitles/CommentText.h"

namespace {

// Keeps a typed backslash from pairing with the next character: zero-width, no line break.
constexpr char kWordJoiner[] = "\xE2\x81\xA0";

void AppendNumber(long long value, std::string& out) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A number with up to two decimals, as ASS tags take them.
void AppendDecimal(double value, std::string& out) {
    const long long hundredths = std::llround(value * 100.0);
    if (hundredths % 100 == 0) return AppendNumber(hundredths / 100, out);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
    out.append(buffer, static_cast<size_t>(length));
}

// An alpha as ASS writes it ("&HAA&", 00 opaque to FF clear) for an opacity of 0 to 1.
void AppendAlpha(double opacity, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const long alpha = std::lround((1.0 - std::clamp(opacity, 0.0, 1.0)) * 255.0);
    out += "&H";
    out += kHex[alpha >> 4];
    out += kHex[alpha & 0xF];
    out += '&';
}

// A font name that cannot end a field or start a tag.
std::string FontField(std::u16string_view name) {
    std::u16string font(name);
    for (char16_t& c : font)
        if (c == u',' || c == u'{' || c == u'}' || c == u'\\') c = u' ';
    return CString(font).ToUtf8();
}

// The font size of live events' boxes, smaller than the comments', and the boxes' padding.
int LiveSize(const SubtitleSettings& s) { return std::max(1, s.fontSize[kSizeMedium] * 7 / 10); }
int LivePadding(const SubtitleSettings& s) { return std::max(1, LiveSize(s) / 4); }

// A live event's box colour: super chats by price as the site tiers them, gifts and guards
// in one colour each.
std::uint32_t LiveColor(const LiveEvent& event) {
    if (event.kind == LiveEvent::Kind::Gift) return 0x8E44AD;
    if (event.kind == LiveEvent::Kind::Guard) return 0x1E6FD9;
    struct Tier {
        double yuan;
        std::uint32_t rgb;
    };
    static constexpr Tier kTiers[] = {{2000, 0xAB1A32}, {1000, 0xE54D4D}, {500, 0xE09443},
                                      {100, 0xE2B52B},  {50, 0x427D9E},   {0, 0x2A60B2}};
    for (const Tier& tier : kTiers)
        if (event.yuan >= tier.yuan) return tier.rgb;
    return kTiers[5].rgb;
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
    : m_settings(settings), m_layout(layout) {
    const double playerW = std::max(1, settings.playerWidth);
    const double playerH = std::max(1, settings.playerHeight);
    m_zoom = std::min(settings.videoWidth / playerW, settings.videoHeight / playerH);
    m_offsetX = (settings.videoWidth - playerW * m_zoom) / 2;
    m_offsetY = (settings.videoHeight - playerH * m_zoom) / 2;
}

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
    out += FontField(s.fontName);
    out += ',';
    AppendNumber(s.fontSize[kSizeMedium], out);
    // The style's colours with the opacity as their alpha; the shadow half as opaque.
    std::string alpha;
    AppendAlpha(s.opacity, alpha);
    std::string shadowAlpha;
    AppendAlpha(s.opacity / 2, shadowAlpha);
    const std::string a = alpha.substr(2, 2), sa = shadowAlpha.substr(2, 2);
    out += ",&H" + a + "FFFFFF,&H" + a + "FFFFFF,&H" + a + "000000,&H" + sa + "000000,";
    out += s.bold ? "-1" : "0";
    out += ",0,0,0,100,100,";
    AppendNumber(s.wordSpacing[kSizeMedium], out);
    out += ",0,1,";
    AppendNumber(s.outline, out);
    out += ',';
    AppendNumber(s.shadow, out);
    // Live events: white on an opaque box (border style 3), the box's colour set by each.
    out += ",7,0,0,0,1\nStyle: Live,";
    out += FontField(s.fontName);
    out += ',';
    AppendNumber(LiveSize(s), out);
    out += ",&H00FFFFFF,&H00FFFFFF,&H30000000,&H30000000,0,0,0,0,100,100,0,0,3,";
    AppendNumber(LivePadding(s), out);
    out +=
        ",0,1,0,0,0,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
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
    if (comment.kind == CommentKind::Scroll || comment.kind == CommentKind::Reverse) {
        const long end =
            comment.kind == CommentKind::Scroll ? -comment.width : m_settings.videoWidth;
        out += "\\move(";
        AppendNumber(std::lround(m_layout.LeftAt(comment, static_cast<double>(start))) + outline,
                     out);
        out += ',';
        AppendNumber(top, out);
        out += ',';
        AppendNumber(end + outline, out);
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
    AppendText(text, m_settings.fontName, out);
    out += '\n';
}

int CAssWriter::LiveSlotHeight() const {
    const int size = LiveSize(m_settings);
    return 2 * (size + size / 4) + 2 * LivePadding(m_settings) + size / 2;
}

void CAssWriter::AppendLive(const LiveEvent& event, int slot, std::string& out) const {
    const int size = LiveSize(m_settings);
    const int padding = LivePadding(m_settings);
    const int band = static_cast<int>(
        std::lround(std::clamp(m_settings.freeBottom, 0.0, 1.0) * m_settings.videoHeight));
    const int top = m_settings.videoHeight - band - (slot + 1) * LiveSlotHeight() + padding;
    out += "Dialogue: 2,";
    AppendTime(std::max<std::int64_t>(0, event.start), out);
    out += ',';
    AppendTime(std::max<std::int64_t>(1, event.start + event.duration), out);
    out += ",Live,,0,0,0,,{\\pos(";
    AppendNumber(size / 2 + padding, out);
    out += ',';
    AppendNumber(top, out);
    out += ")\\3c";
    AppendColor(LiveColor(event), out);
    out += "}";
    std::u16string line = event.user;
    char price[32];
    std::snprintf(price, sizeof price, "  ¥%g", std::round(event.yuan * 100) / 100);
    line += CString::FromUtf8(price).str();
    if (event.kind == LiveEvent::Kind::SuperChat) {
        // The message below, on one line of at most two fifths of the frame's width.
        const size_t most =
            std::max<size_t>(8, static_cast<size_t>(m_settings.videoWidth * 2 / 5 / size));
        std::u16string message = event.text;
        for (char16_t& c : message)
            if (c == u'\r' || c == u'\n') c = u' ';
        if (message.size() > most) message = message.substr(0, most - 1) + u"…";
        line += u"\n" + message;
    } else {
        line += u"  " + event.text;
        if (event.count > 1) line += u" ×" + CString::FromUtf8(std::to_string(event.count)).str();
    }
    AppendText(line, m_settings.fontName, out);
    out += '\n';
}

void CAssWriter::AppendText(std::u16string_view text, std::u16string_view font,
                            std::string& out) const {
    if (m_settings.emojiFont.empty()) return AppendEscaped(text, out);
    size_t i = 0;
    while (i < text.size()) {
        // The next run of emoji, or of other characters.
        const auto codePointAt = [&](size_t at, size_t& length) -> char32_t {
            const char16_t unit = text[at];
            length = 1;
            if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
                text[at + 1] < 0xE000) {
                length = 2;
                return 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            }
            return unit;
        };
        size_t length = 0;
        const bool emoji = IsEmoji(codePointAt(i, length));
        size_t end = i;
        while (end < text.size() && IsEmoji(codePointAt(end, length)) == emoji) end += length;
        if (emoji) {
            out += "{\\fn";
            out += FontField(m_settings.emojiFont);
            out += '}';
        }
        AppendEscaped(text.substr(i, end - i), out);
        if (emoji && end < text.size()) {
            out += "{\\fn";
            out += FontField(font);
            out += '}';
        }
        i = end;
    }
}

void CAssWriter::AppendPositioned(const PositionedComment& comment, std::string& out) const {
    const std::int64_t end = comment.End();
    if (end <= 0) return;
    const PositionedPayload& p = comment.payload;
    const std::int64_t start = comment.start < 0 ? 0 : comment.start;
    out += "Dialogue: 1,";
    AppendTime(start, out);
    out += ',';
    AppendTime(end, out);
    out += ",Comment,,0,0,0,,{";
    // A path gives the way from its first point to its last; else the start and end.
    double x1 = FrameX(p.x), y1 = FrameY(p.y), x2 = FrameX(p.toX), y2 = FrameY(p.toY);
    bool moves = p.moves;
    if (!p.path.empty()) {
        x1 = FrameX(p.path.front().x), y1 = FrameY(p.path.front().y);
        x2 = FrameX(p.path.back().x), y2 = FrameY(p.path.back().y);
        moves = p.path.size() > 1;
    }
    // Times of the move are counted from the event's start, which a cut at 0 moves.
    const double shift = static_cast<double>(start - comment.start) * 10;
    if (moves && (x1 != x2 || y1 != y2)) {
        out += "\\move(";
        for (double v : {x1, y1, x2, y2}) {
            AppendDecimal(v, out);
            out += ',';
        }
        AppendNumber(std::llround(p.delayMs - shift), out);
        out += ',';
        AppendNumber(std::llround(p.delayMs + p.moveMs - shift), out);
        out += ')';
    } else {
        out += "\\pos(";
        AppendDecimal(x1, out);
        out += ',';
        AppendDecimal(y1, out);
        out += ')';
    }
    out += "\\fs";
    AppendNumber(std::max(1L, std::lround(comment.fontSize * m_zoom)), out);
    if (!p.font.empty()) {
        out += "\\fn";
        out += FontField(p.font);
    }
    if ((comment.color & 0xFFFFFF) != 0xFFFFFF) {
        out += "\\c";
        AppendColor(comment.color, out);
    }
    if (!p.outline) {
        out += "\\bord0";
    } else if (IsDark(comment.color)) {
        out += "\\3c";
        AppendColor(0xFFFFFF, out);
    }
    // The player turns clockwise for positive angles, ASS the other way.
    if (p.rotateZ != 0) {
        out += "\\frz";
        AppendDecimal(-p.rotateZ, out);
    }
    if (p.rotateY != 0) {
        out += "\\fry";
        AppendDecimal(p.rotateY, out);
    }
    // The style's alpha holds the settings' opacity; a payload's own needs its tag.
    if (p.opacityFrom != 1 || p.opacityTo != 1) {
        out += "\\alpha";
        AppendAlpha(p.opacityFrom * m_settings.opacity, out);
    }
    if (p.opacityTo != p.opacityFrom) {
        out += "\\t(";
        AppendNumber(std::llround(-shift), out);
        out += ',';
        AppendNumber((end - comment.start) * 10 - std::llround(shift), out);
        out += ",\\alpha";
        AppendAlpha(p.opacityTo * m_settings.opacity, out);
        out += ')';
    }
    out += '}';
    AppendText(p.text, p.font.empty() ? std::u16string_view(m_settings.fontName) : p.font, out);
    out += '\n';
}
