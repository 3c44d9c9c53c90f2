// SPDX-License-Identifier: MIT
// The subtitle layout and writer on random comment sets with random settings, each value
// within what the settings file and the command line let through (the option table's ranges):
// no crash, overflow or hang; every comment counted once; every placed box inside the frame;
// one event per comment shown; the file valid UTF-8.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/XmlUtf.h"
#include "subtitles/AssConverter.h"
#include "subtitles/SubtitleOptions.h"
#include "tunecraft/Tunecraft.h"

namespace {

// Every character as wide as the font size: the layout's arithmetic without the fonts.
class FixedWidthMeasure : public TextMeasure {
public:
    double Advance(char32_t, int sizePx) override { return sizePx; }
};

// A value within option's range, mostly at or near its ends.
OptionValue AnyValue(FuzzedDataProvider& in, const SubtitleOption& option) {
    switch (option.kind) {
        case OptionKind::Switch:
            return in.ConsumeBool() ? 1.0 : 0.0;
        case OptionKind::Text:
            return std::u16string(in.PickValueInArray({u"宋体", u"x", u"a,b", u"{\\b1}"}));
        case OptionKind::Whole:
        case OptionKind::Decimal:
            break;
    }
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return option.low;
        case 1:
            return option.high;
        default: {
            const double value = in.ConsumeFloatingPointInRange(option.low, option.high);
            return option.kind == OptionKind::Whole
                       ? static_cast<double>(static_cast<long long>(value))
                       : value;
        }
    }
}

// A number as a record's text holds it: small, huge, negative or no number at all.
CString AnyNumberText(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return CString::FromUtf8(std::to_string(in.ConsumeIntegralInRange(-5, 60)));
        case 1:
            return CString::FromUtf8(std::to_string(in.ConsumeIntegral<std::int32_t>()));
        case 2:
            return CString::FromUtf8(std::to_string(in.ConsumeFloatingPoint<double>()));
        default:
            return CString::FromUtf8(in.ConsumeRandomLengthString(12));
    }
}

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    SubtitleSettings settings;
    for (const SubtitleOption& option : SubtitleOptionTable())
        SetOption(settings, option, AnyValue(in, option));
    // Small frames make a full screen likely; most inputs keep the frame within 2048 rows.
    if (in.ConsumeBool()) {
        settings.videoWidth = in.ConsumeIntegralInRange(1, 2048);
        settings.videoHeight = in.ConsumeIntegralInRange(1, 2048);
    }

    FixedWidthMeasure measure;
    CAssConverter converter(settings, measure);
    const int count = in.ConsumeIntegralInRange(0, 200);
    for (int i = 0; i < count; ++i) {
        ZobexSubEx record;
        record.playTime = AnyNumberText(in);
        record.style.mode = CString::FromUtf8(std::to_string(in.ConsumeIntegralInRange(0, 8)));
        record.style.fontsize = AnyNumberText(in);
        record.style.color = AnyNumberText(in);
        std::u16string text;
        const size_t length = in.ConsumeIntegralInRange<size_t>(0, 40);
        for (size_t k = 0; k < length; ++k)
            text += in.ConsumeBool() ? in.PickValueInArray({u'\n', u'\r', u'{', u'\\', u'N', u' '})
                                     : static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>());
        record.message = CString(text);
        converter.AddRecord(record, in.PickValueInArray({RecordKind::Site, RecordKind::Niconico,
                                                         RecordKind::NiconicoInSeconds}));
    }
    const std::string file = converter.ToText();

    const LayoutCounts& counts = converter.Counts();
    // Every record is counted once: shown (placed, shared, positioned) or left out for one
    // reason. Waiting is a kind of placing, and the live counts are of other elements.
    if (counts.placed + counts.shared + counts.positioned + counts.dropped + counts.overLimit +
            counts.unreadablePositioned + counts.code + counts.scripts + counts.otherMode +
            counts.switchedOff + counts.beforeStart !=
        count)
        std::abort();
    const SubtitleSettings& used = converter.Settings();
    long long shown = 0;
    for (const SubtitleComment& comment : converter.Comments()) {
        if (comment.fate == CommentFate::Dropped) continue;
        ++shown;
        if (comment.y < 0 || comment.height <= 0 ||
            static_cast<long long>(comment.y) + comment.height > used.videoHeight)
            std::abort();
    }
    long long events = 0;
    for (size_t at = file.find("\nDialogue: "); at != std::string::npos;
         at = file.find("\nDialogue: ", at + 1))
        ++events;
    if (events != shown || !IsValidUtf8(file)) std::abort();
    return 0;
}
