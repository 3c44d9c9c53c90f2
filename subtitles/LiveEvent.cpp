// SPDX-License-Identifier: MIT
#include "subtitles/LiveEvent.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "subtitles/CommentText.h"

namespace {

// Seconds beyond these are taken as these.
constexpr double kLongestTime = 1e7;
constexpr double kLongestStay = 3600;
// How long a gift or guard line stays, and a super chat without its time.
constexpr double kGiftSeconds = 5;
constexpr double kSuperChatSeconds = 60;

// The value of attribute name in the start tag of markup, its references resolved.
std::optional<std::u16string> Attribute(std::u16string_view markup, std::u16string_view name) {
    const size_t tagEnd = std::min(markup.find(u'>'), markup.size());
    for (size_t at = markup.find(name); at != std::u16string_view::npos && at < tagEnd;
         at = markup.find(name, at + 1)) {
        if (at == 0 || markup[at - 1] != u' ') continue;
        size_t p = at + name.size();
        if (p + 1 >= markup.size() || markup[p] != u'=') continue;
        const char16_t quote = markup[p + 1];
        if (quote != u'"' && quote != u'\'') continue;
        const size_t end = markup.find(quote, p + 2);
        if (end == std::u16string_view::npos) return std::nullopt;
        std::u16string value;
        AppendSiteTextAsShown(markup.substr(p + 2, end - p - 2), value);
        return value;
    }
    return std::nullopt;
}

std::optional<double> Number(const std::optional<std::u16string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::string ascii;
    for (char16_t c : *text) {
        if (c > 0x7F) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    char* end = nullptr;
    const double value = std::strtod(ascii.c_str(), &end);
    if (*end != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::int64_t Hundredths(double seconds, double longest) {
    return std::llround(std::clamp(seconds, -longest, longest) * 100.0);
}

}  // namespace

bool ReadLiveEvent(std::u16string_view localName, std::u16string_view markup,
                   std::u16string_view text, LiveEvent& event) {
    event = LiveEvent();
    if (localName == u"sc")
        event.kind = LiveEvent::Kind::SuperChat;
    else if (localName == u"gift")
        event.kind = LiveEvent::Kind::Gift;
    else if (localName == u"guard")
        event.kind = LiveEvent::Kind::Guard;
    else
        return false;
    const std::optional<double> ts = Number(Attribute(markup, u"ts"));
    if (!ts) return false;
    event.start = Hundredths(*ts, kLongestTime);
    event.user = Attribute(markup, u"user").value_or(u"");
    const double price = std::max(0.0, Number(Attribute(markup, u"price")).value_or(0));
    const double count = std::clamp(
        Number(Attribute(markup, event.kind == LiveEvent::Kind::Gift ? u"giftcount" : u"count"))
            .value_or(1),
        1.0, 1e6);
    if (event.kind == LiveEvent::Kind::SuperChat) {
        AppendSiteTextAsShown(text, event.text);
        event.yuan = price;
        const double seconds = Number(Attribute(markup, u"time")).value_or(kSuperChatSeconds);
        event.duration = Hundredths(seconds > 0 ? seconds : kSuperChatSeconds, kLongestStay);
        return true;
    }
    event.text = Attribute(markup, u"giftname").value_or(u"");
    event.count = static_cast<int>(count);
    const bool silver = Attribute(markup, u"cointype").value_or(u"") == u"银瓜子";
    event.yuan = silver ? 0 : price / 1000 * count;
    event.duration = Hundredths(kGiftSeconds, kLongestStay);
    return true;
}
