// SPDX-License-Identifier: MIT
#include "subtitles/AssConverter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/AtomicFile.h"
#include "platform/WideNumber.h"
#include "subtitles/AnsiEncoder.h"
#include "subtitles/AssWriter.h"
#include "subtitles/CommentText.h"
#include "subtitles/FontMetrics.h"
#include "subtitles/SubtitleOptions.h"
#include "tunecraft/AnsiCodePage.h"

namespace {

// The text is encoded and written in pieces of about this size.
constexpr size_t kChunk = 1 << 20;
// Play times beyond this many seconds either way are taken as this.
constexpr double kLongestTime = 1e7;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The display modes that are not laid out on rows.
constexpr int kPositionedMode = 7;
constexpr int kCodeMode = 8;

// The kind of a display mode, or false for a mode that is not laid out.
bool KindOfMode(int mode, CommentKind& kind) {
    if (mode >= 1 && mode <= 3)
        kind = CommentKind::Scroll;
    else if (mode == 4)
        kind = CommentKind::Bottom;
    else if (mode == 5)
        kind = CommentKind::Top;
    else if (mode == 6)
        kind = CommentKind::Reverse;
    else
        return false;
    return true;
}

bool IsOn(const SubtitleSettings& settings, CommentKind kind) {
    switch (kind) {
        case CommentKind::Scroll:
        case CommentKind::Reverse:
            return settings.scrollOn;
        case CommentKind::Bottom:
            return settings.bottomOn;
        case CommentKind::Top:
            return settings.topOn;
    }
    return false;
}

// A number as WideToDouble reads it; plain decimals (such as "12.34", "-5" or "1234"), the
// usual play times, without the general conversion, which takes most of the time otherwise.
double ReadNumber(const CString& text) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    const char16_t* p = text.GetString();
    const bool negative = *p == u'-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    for (; *p >= u'0' && *p <= u'9' && digits < 18; ++p, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - u'0');
    if (*p == u'.')
        for (++p; *p >= u'0' && *p <= u'9' && digits < 18; ++p, ++digits, ++fraction)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - u'0');
    if (*p != 0 || digits == 0) return WideToDouble(text.GetString());
    const double value = static_cast<double>(mantissa) / kPowers[fraction];
    return negative ? -value : value;
}

// A decimal colour, or "0x" and hexadecimal digits; white when it is neither or too large.
std::uint32_t ReadColor(const CString& text) {
    const char16_t* units = text.GetString();
    while (*units == u' ') ++units;
    const bool hex = units[0] == u'0' && (units[1] == u'x' || units[1] == u'X');
    const char16_t* end = nullptr;
    const std::int32_t value = WideToLong(units, &end, hex ? 16 : 10);
    if (end == units || value < 0 || value > 0xFFFFFF) return kWhite;
    return static_cast<std::uint32_t>(value);
}

// The size class whose font size is nearest to sizePx (the smaller class on a tie).
std::uint8_t NearestClass(const SubtitleSettings& settings, int sizePx) {
    int best = kSizeSmall;
    for (int i = kSizeSmall + 1; i < kSizeClassCount; ++i)
        if (std::abs(settings.fontSize[i] - sizePx) < std::abs(settings.fontSize[best] - sizePx))
            best = i;
    return static_cast<std::uint8_t>(best);
}

// Orders comments by start, ties in their order. Play times span a limited range of
// hundredths, so a counting sort (two passes) does it when the range is not much larger than
// the count; a merge sort otherwise.
void SortByStart(std::vector<SubtitleComment>& comments) {
    const auto byStart = [](const SubtitleComment& a, const SubtitleComment& b) {
        return a.start < b.start;
    };
    if (std::is_sorted(comments.begin(), comments.end(), byStart)) return;
    const auto [low, high] = std::minmax_element(comments.begin(), comments.end(), byStart);
    const std::uint64_t range = static_cast<std::uint64_t>(high->start - low->start) + 1;
    if (range > 4 * comments.size() + 4096) {
        std::stable_sort(comments.begin(), comments.end(), byStart);
        return;
    }
    const std::int64_t first = low->start;
    std::vector<std::uint32_t> next(range + 1, 0);
    for (const SubtitleComment& c : comments) ++next[static_cast<size_t>(c.start - first) + 1];
    for (size_t i = 1; i < next.size(); ++i) next[i] += next[i - 1];
    std::vector<SubtitleComment> sorted(comments.size());
    for (const SubtitleComment& c : comments)
        sorted[next[static_cast<size_t>(c.start - first)]++] = c;
    comments.swap(sorted);
}

}  // namespace

CAssConverter::CAssConverter(const SubtitleSettings& settings)
    : m_settings(WithinRanges(settings)) {
    auto metrics = std::make_unique<CFontMetrics>(m_settings.fontName, m_settings.language,
                                                  m_settings.emojiFont);
    m_settings.fontName = metrics->FamilyUsed();
    if (!metrics->HasEmojiFont()) m_settings.emojiFont.clear();
    m_ownMeasure = std::move(metrics);
    m_layout = std::make_unique<CCommentLayout>(m_settings, *m_ownMeasure);
}

CAssConverter::CAssConverter(const SubtitleSettings& settings, TextMeasure& measure)
    : m_settings(WithinRanges(settings)),
      m_layout(std::make_unique<CCommentLayout>(m_settings, measure)) {}

CAssConverter::~CAssConverter() = default;

void CAssConverter::Reserve(size_t count) {
    m_comments.reserve(m_comments.size() + count);
    // Comments are short: a guess that spares most of the pool's growing.
    m_texts.reserve(m_texts.size() + count * 16);
}

void CAssConverter::AddRecord(const ZobexSubEx& record, RecordKind kind, int repeats) {
    const RecordKindRule& rule = RuleOf(kind);
    SubtitleComment comment;
    const int mode = WideToInt(record.style.mode.GetString());
    if (mode == kPositionedMode && m_settings.positionedOn) return AddPositioned(record, rule);
    if (mode == kCodeMode) {
        ++m_counts.code;
        return;
    }
    if (!KindOfMode(mode, comment.kind)) {
        ++m_counts.otherMode;
        return;
    }
    if (rule.sizeClasses && IsOwnerScript(record.message.str())) {
        ++m_counts.scripts;
        return;
    }
    if (!IsOn(m_settings, comment.kind)) {
        ++m_counts.switchedOff;
        return;
    }
    comment.start = StartOf(record, rule);
    if (comment.start + m_layout->DurationOf(comment.kind) <= 0) {
        ++m_counts.beforeStart;
        return;
    }

    const int size = WideToInt(record.style.fontsize.GetString());
    if (rule.sizeClasses) {
        comment.sizeClass = size == 1 ? kSizeSmall : size == 3 ? kSizeBig : kSizeMedium;
        comment.fontSize = m_settings.fontSize[comment.sizeClass];
    } else {
        comment.fontSize = size > 0 ? ScaledSize(size) : m_settings.fontSize[kSizeMedium];
        comment.sizeClass = NearestClass(m_settings, comment.fontSize);
    }
    comment.color = ReadColor(record.style.color);

    std::u16string_view text(record.message.str());
    if (m_settings.trimEndHalfBlank)
        while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    comment.textOffset = static_cast<std::uint32_t>(m_texts.size());
    if (rule.sizeClasses)
        m_texts.append(text);
    else
        AppendSiteTextAsShown(text, m_texts);
    if (repeats > 1 && m_settings.showRepeats) {
        m_texts += u" ×";
        for (char c : std::to_string(repeats)) m_texts += static_cast<char16_t>(c);
    }
    comment.textLength = static_cast<std::uint32_t>(m_texts.size() - comment.textOffset);
    m_layout->SetBox(comment, TextOf(comment));
    m_comments.push_back(comment);
    m_laidOut = false;
}

std::int64_t CAssConverter::StartOf(const ZobexSubEx& record, const RecordKindRule& rule) const {
    double seconds = ReadNumber(record.playTime) * rule.secondsPerUnit;
    if (!std::isfinite(seconds)) seconds = 0;
    seconds = std::clamp(seconds, -kLongestTime, kLongestTime);
    return std::llround(seconds * 100.0);
}

int CAssConverter::ScaledSize(int size) const {
    return std::max(
        1, static_cast<int>(std::lround(std::min(size, kLargestFont) * m_settings.sizeScale)));
}

void CAssConverter::AddPositioned(const ZobexSubEx& record, const RecordKindRule& rule) {
    PositionedComment comment;
    if (!ReadPositionedPayload(record.message.str(), comment.payload)) {
        ++m_counts.unreadablePositioned;
        return;
    }
    comment.start = StartOf(record, rule);
    if (comment.End() <= 0) {
        ++m_counts.beforeStart;
        return;
    }
    const int size = WideToInt(record.style.fontsize.GetString());
    comment.fontSize = size > 0 ? std::min(size, kLargestFont) : 25;
    comment.color = ReadColor(record.style.color);
    // A font that is not installed gives way to the comments' font, which is.
    if (!comment.payload.font.empty() && m_ownMeasure) {
        auto known = m_fontInstalled.find(comment.payload.font);
        if (known == m_fontInstalled.end())
            known =
                m_fontInstalled
                    .emplace(comment.payload.font, CFontMetrics::IsInstalled(comment.payload.font))
                    .first;
        if (!known->second) comment.payload.font.clear();
    }
    if (!rule.sizeClasses) {
        std::u16string shown;
        AppendSiteTextAsShown(comment.payload.text, shown);
        comment.payload.text = std::move(shown);
    }
    m_positioned.push_back(std::move(comment));
    m_laidOut = false;
}

void CAssConverter::AddLiveEvent(const LiveEvent& event) {
    const bool wanted =
        event.kind == LiveEvent::Kind::SuperChat ? m_settings.superChats : m_settings.liveGifts;
    if (!wanted) return;
    if (event.yuan < m_settings.priceFloor) {
        ++m_counts.belowPriceFloor;
        return;
    }
    m_live.push_back(event);
    m_laidOut = false;
}

std::u16string_view CAssConverter::TextOf(const SubtitleComment& comment) const {
    return std::u16string_view(m_texts).substr(comment.textOffset, comment.textLength);
}

void CAssConverter::Layout() {
    SortByStart(m_comments);
    std::stable_sort(
        m_positioned.begin(), m_positioned.end(),
        [](const PositionedComment& a, const PositionedComment& b) { return a.start < b.start; });
    m_counts.placed = m_counts.shared = m_counts.dropped = m_counts.waited = 0;
    m_counts.overLimit = 0;
    m_counts.positioned = static_cast<std::int64_t>(m_positioned.size());
    m_layout->Place(m_comments, m_counts);
    PlaceLive();
    m_laidOut = true;
}

void CAssConverter::PlaceLive() {
    std::stable_sort(m_live.begin(), m_live.end(),
                     [](const LiveEvent& a, const LiveEvent& b) { return a.start < b.start; });
    // Slots up the left side from the bottom, up to three fifths of the frame; each keeps the
    // end of the event in it.
    const CAssWriter writer(m_settings, *m_layout);
    const int slots = std::max(1, m_settings.videoHeight * 3 / 5 / writer.LiveSlotHeight());
    std::vector<std::int64_t> ends(static_cast<size_t>(slots), INT64_MIN);
    m_liveSlots.assign(m_live.size(), -1);
    m_counts.live = m_counts.liveDropped = 0;
    for (size_t i = 0; i < m_live.size(); ++i) {
        const auto free = std::find_if(ends.begin(), ends.end(),
                                       [&](std::int64_t end) { return end <= m_live[i].start; });
        if (free == ends.end()) {
            ++m_counts.liveDropped;
            continue;
        }
        *free = m_live[i].start + m_live[i].duration;
        m_liveSlots[i] = static_cast<int>(free - ends.begin());
        ++m_counts.live;
    }
}

bool CAssConverter::Emit(const std::function<bool(std::string&)>& send) {
    if (!m_laidOut) Layout();
    const CAssWriter writer(m_settings, *m_layout);
    std::string text;
    text.reserve(kChunk + 4096);
    writer.AppendHeader(text);
    // Both lists are in order of play time: the file takes them in turn.
    size_t next = 0;
    for (const SubtitleComment& comment : m_comments) {
        for (; next < m_positioned.size() && m_positioned[next].start <= comment.start; ++next)
            writer.AppendPositioned(m_positioned[next], text);
        if (comment.fate == CommentFate::Placed || comment.fate == CommentFate::Shared)
            writer.AppendEvent(comment, TextOf(comment), text);
        if (text.size() >= kChunk && !send(text)) return false;
    }
    for (; next < m_positioned.size(); ++next) {
        writer.AppendPositioned(m_positioned[next], text);
        if (text.size() >= kChunk && !send(text)) return false;
    }
    for (size_t i = 0; i < m_live.size(); ++i)
        if (m_liveSlots[i] >= 0) writer.AppendLive(m_live[i], m_liveSlots[i], text);
    return send(text);
}

std::string CAssConverter::ToText() {
    std::string whole;
    Emit([&](std::string& text) {
        whole += text;
        text.clear();
        return true;
    });
    return whole;
}

int CAssConverter::WriteToFile(const CString& path) {
    AssWriteResult result;
    return WriteToFile(path, result);
}

std::unique_ptr<AnsiEncoder> CAssConverter::OpenEncoder(AssWriteResult& result) const {
    result = AssWriteResult();
    if (m_settings.utf8) return nullptr;
    auto encoder = std::make_unique<AnsiEncoder>(TunecraftAnsiCodePage());
    if (!encoder->IsOpen()) {
        result.step = AssWriteResult::Encoding;
        result.codePage = encoder->CodePage();
    }
    return encoder;
}

bool CAssConverter::SendEncoded(std::string& text, AnsiEncoder* encoder, AssWriteResult& result,
                                const std::function<bool(const std::string&)>& write) {
    const std::string* bytes = &text;
    std::string encoded;
    if (encoder) {
        if (!encoder->Convert(text, encoded, result.character)) {
            result.step = AssWriteResult::Encoding;
            result.codePage = encoder->CodePage();
            return false;
        }
        bytes = &encoded;
    }
    const bool written = write(*bytes);
    text.clear();
    return written;
}

int CAssConverter::WriteToStream(std::FILE* out, AssWriteResult& result) {
    const std::unique_ptr<AnsiEncoder> encoder = OpenEncoder(result);
    if (result.step != AssWriteResult::NotFailed) return -1;
    const bool sent = Emit([&](std::string& text) {
        return SendEncoded(text, encoder.get(), result, [&](const std::string& bytes) {
            if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size()) return true;
            result.step = AssWriteResult::Writing;
            result.status = HResultFromSystemError(errno != 0 ? errno : EIO);
            return false;
        });
    });
    if (!sent) return -1;
    if (std::fflush(out) != 0) {
        result.step = AssWriteResult::Writing;
        result.status = HResultFromSystemError(errno != 0 ? errno : EIO);
        return -1;
    }
    return 0;
}

int CAssConverter::WriteToFile(const CString& path, AssWriteResult& result) {
    const std::unique_ptr<AnsiEncoder> encoder = OpenEncoder(result);
    if (result.step != AssWriteResult::NotFailed) return -1;
    AtomicFile file(path);
    CComPtr<FileStream> stream;
    HRESULT hr = file.Open(&stream);
    if (FAILED(hr)) {
        result.step = AssWriteResult::Creating;
        result.status = hr;
        return -1;
    }

    if (!Emit([&](std::string& text) {
            return SendEncoded(text, encoder.get(), result, [&](const std::string& bytes) {
                std::uint32_t written = 0;
                hr =
                    stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
                if (SUCCEEDED(hr)) return true;
                result.step = AssWriteResult::Writing;
                result.status = hr;
                return false;
            });
        }))
        return -1;
    stream.Reset();
    hr = file.Flush();
    if (FAILED(hr)) {
        result.step = AssWriteResult::Writing;
        result.status = hr;
        return -1;
    }
    hr = file.Commit();
    if (FAILED(hr)) {
        result.step = AssWriteResult::Replacing;
        result.status = hr;
        result.completeCopy = file.CompleteCopy();
        result.oldCopy = file.OldCopy();
        return -1;
    }
    return 0;
}
