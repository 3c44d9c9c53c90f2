// SPDX-License-Identifier: MIT
// A condition chain and a comment file from the fuzzer's bytes, through the document (Open,
// the chain as Continue Query entries, untick the rest, Save) and through the one-pass
// pipeline of splicer filter: unless the pipeline says the file needs the whole load, both
// write a file or neither does, and the files are byte for byte the same.
//
// Input: a byte whose low bits choose the save format and the number of steps (1 to 4), two
// bytes per step (which condition or merge, which value), then the comment file.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/ConditionTable.h"
#include "document/PipelineComparison.h"
#include "fuzz/FuzzFile.h"

namespace {

// Values by the kind of value a condition takes, among them some a strict reader refuses
// (which the document reads as it always does) and a pattern RE2 does not compile.
const std::vector<std::u16string>& ValuesOf(ValueKind kind) {
    static const std::vector<std::u16string> text = {u"w", u"草",     u"ｗ w",          u"a",
                                                     u"",  u"\u3000", u"前方高能 hello"};
    static const std::vector<std::u16string> color = {u"FFFFFF", u"#FF0000", u"0xff", u"0", u"zz"};
    static const std::vector<std::u16string> seconds = {u"0",  u"10",  u"1.5",
                                                        u"-1", u"abc", u"30.5"};
    static const std::vector<std::u16string> pattern = {u"w",  u"(?i)^[ｗw]{2,}", u"^$", u"草|a",
                                                        u"a(", u"\\p{Han}"};
    static const std::vector<std::u16string> count = {u"0", u"1", u"3", u"x"};
    switch (kind) {
        case ValueKind::HexColor:
            return color;
        case ValueKind::Seconds:
            return seconds;
        case ValueKind::Pattern:
            return pattern;
        case ValueKind::Count:
            return count;
        case ValueKind::Text:
            break;
    }
    return text;
}

constexpr double kWindows[] = {0, 0.5, 1, 2.5, 10, 60};
constexpr SplicerFormat kFormats[] = {SplicerFormat::Unknown, SplicerFormat::Unknown,
                                      SplicerFormat::Site, SplicerFormat::Compact};

// The step that bytes which and value choose: one of the conditions (with one of the values
// of its kind, or for the mode condition one of the texts), or a merge with one of the
// windows, loose when value's top bit is set.
QueryStep StepOf(std::uint8_t which, std::uint8_t value) {
    const int choice = which % (kConditionCount + 2);
    if (choice >= kConditionCount)
        return QueryStep::MergeRepeats(kWindows[value % std::size(kWindows)], (value & 0x80) != 0);
    const ConditionRow& row = ConditionRows()[choice];
    const std::vector<std::u16string>& values = ValuesOf(row.kind);
    return QueryStep::Condition(row.condition, CString(values[value % values.size()]));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("filter_equality");
    // The two outputs go to a folder of this process, removed at exit.
    static const FuzzFolder folder("filter_equality");
    if (size < 1) return 0;
    const SplicerFormat saveFormat = kFormats[data[0] & 3];
    const size_t count = 1 + ((data[0] >> 2) & 3);
    if (size < 1 + 2 * count) return 0;
    std::vector<QueryStep> steps;
    for (size_t i = 0; i < count; ++i) steps.push_back(StepOf(data[1 + 2 * i], data[2 + 2 * i]));
    const size_t header = 1 + 2 * count;
    input.Write(data + header, size - header);

    const PipelineComparison c =
        ComparePipeline(input.Path().ToUtf8(), folder.Path(), std::nullopt, saveFormat, steps);
    if (c.needsWholeFile) return 0;
    if (c.pipelineWrote != c.documentWrote || c.pipeline != c.document) std::abort();
    return 0;
}
