// SPDX-License-Identifier: MIT
// Random records through the site-format writer and reader: what the writer accepts reads
// back as equal records with the same CDATA flags, in the same order; what it refuses (-1)
// holds a character XML cannot carry, and nothing else is refused.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzFile.h"
#include "splicer/Splicer.h"

namespace {

// True for a UTF-16 text that XML 1.0 can hold: tab, line feed, carriage return, the rest
// from U+0020 on without U+FFFE and U+FFFF, and surrogates only in pairs.
bool IsXmlText(const CString& text) {
    const std::u16string& units = text.str();
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
        if (c == 0xFFFE || c == 0xFFFF || (c >= 0xDC00 && c < 0xE000)) return false;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000)
                return false;
            ++i;
        }
    }
    return true;
}

// A short text, mostly of the characters that markup and escaping care about.
CString Text(FuzzedDataProvider& in, bool cdata) {
    static constexpr char16_t kSpecial[] = u"<>&\"' ]\t\n\r";
    std::u16string units;
    const size_t length = in.ConsumeIntegralInRange<size_t>(0, 24);
    while (units.size() < length && in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 4)) {
            case 0:
                units += static_cast<char16_t>(in.ConsumeIntegralInRange(0x20, 0x7E));
                break;
            case 1:
                units += kSpecial[in.ConsumeIntegralInRange<size_t>(0, sizeof kSpecial / 2 - 2)];
                break;
            case 2:
                units += static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>());
                break;
            case 3: {
                const std::uint32_t code = in.ConsumeIntegralInRange(0x10000, 0x10FFFF) - 0x10000;
                units += static_cast<char16_t>(0xD800 + (code >> 10));
                units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
                break;
            }
            default:
                units += static_cast<char16_t>(in.ConsumeIntegralInRange(0x00, 0x1F));
                break;
        }
    }
    // A CDATA section cannot carry a carriage return: XML reads it as a line feed.
    if (cdata) {
        for (char16_t& unit : units)
            if (unit == u'\r') unit = u'\n';
    }
    return CString(std::move(units));
}

bool IsXmlRecord(const ZobexSubEx& sub) {
    return IsXmlText(sub.playTime) && IsXmlText(sub.message) && IsXmlText(sub.times) &&
           IsXmlText(sub.style.fontsize) && IsXmlText(sub.style.color) && IsXmlText(sub.style.mode);
}

// Prints the records as code units, so that a failing input can be understood, and aborts.
[[noreturn]] void Fail(const char* why, const std::vector<ZobexSubEx>& subs) {
    std::fprintf(stderr, "%s\n", why);
    for (const ZobexSubEx& sub : subs) {
        std::fprintf(stderr, "record isCData=%d\n", sub.isCData);
        for (const CString* text : {&sub.playTime, &sub.message, &sub.style.fontsize,
                                    &sub.style.color, &sub.style.mode, &sub.times}) {
            std::fprintf(stderr, " ");
            for (const char16_t unit : text->str()) std::fprintf(stderr, " %04X", unit);
            std::fprintf(stderr, "\n");
        }
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile output("site_round_trip");
    FuzzedDataProvider in(data, size);

    CSplicer writer;
    bool representable = true;
    const size_t count = in.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < count; ++i) {
        ZobexSubEx sub;
        sub.isCData = in.ConsumeIntegralInRange(0, 2);
        sub.playTime = Text(in, false);
        sub.message = Text(in, sub.isCData != 0);
        sub.style.fontsize = Text(in, false);
        sub.style.color = Text(in, false);
        sub.style.mode = Text(in, false);
        sub.times = Text(in, false);
        representable = representable && IsXmlRecord(sub);
        writer.InsertSub(sub);
    }

    const int written = writer.WriteToFile(output.Path());
    if (written != (representable ? 0 : -1)) {
        Fail(representable ? "refused a record XML can hold" : "accepted a record XML cannot hold",
             writer.m_SourceSubs);
    }
    if (written != 0) return 0;

    CSplicer reader;
    SplicerReadResult result;
    if (reader.OpenSourceXml(output.Path(), result) != 0 || result.status != 0)
        Fail("the written file does not read to its end", writer.m_SourceSubs);
    if (reader.m_SourceSubs.size() != writer.m_SourceSubs.size())
        Fail("a different number of records read back", writer.m_SourceSubs);
    for (size_t i = 0; i < writer.m_SourceSubs.size(); ++i) {
        const ZobexSubEx& before = writer.m_SourceSubs[i];
        const ZobexSubEx& after = reader.m_SourceSubs[i];
        if (!(before == after) || (before.isCData != 0) != (after.isCData != 0))
            Fail("a record read back differs", {before, after});
    }
    return 0;
}
