// SPDX-License-Identifier: MIT
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/ColumnOrder.h"
#include "document/CompactRecord.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "platform/WideNumber.h"
#include "splicer/SplicerFormats.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/InputFile.h"

namespace {

std::string Utf8(const CString& text) { return text.ToUtf8(); }

// The colour text, with its hexadecimal form as --color takes it when the whole text is a
// 24-bit decimal number.
std::string ColorLabel(const CString& color) {
    const char16_t* end = nullptr;
    const long value = WideToLong(color.GetString(), &end, 10);
    if (*end != u'\0' || end == color.GetString() || value < 0 || value > 0xFFFFFF)
        return Utf8(color);
    CString label;
    label.Format(u"%s (#%06X)", color.GetString(), static_cast<unsigned>(value));
    return Utf8(label);
}

// "value ×count" for each distinct text that field gives, most frequent first, then by text.
template <typename Field, typename Label>
std::string Tally(const std::vector<SubItem>& subs, Field field, Label label) {
    std::map<CString, long long> counts;
    for (const SubItem& sub : subs) ++counts[field(sub)];
    std::vector<std::pair<CString, long long>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [value, count] : sorted) {
        if (!text.empty()) text += TrUtf8("，");
        text += (value.IsEmpty() ? std::string(TrUtf8("（空）")) : label(value)) + " ×" +
                std::to_string(count);
    }
    return text.empty() ? TrUtf8("无") : text;
}

std::string FormatName(const LoadOutcome& outcome) {
    if (outcome.count == 0) return TrUtf8("未知（没有弹幕）");
    return TrUtf8(SplicerFormatRowOf(outcome.format).infoName);
}

// The pool of a compact comment: the first of the fields after the fifth; empty when p had
// only five.
CString Pool(const SubItem& sub) {
    const CString rest = CompactExtraOf(SplicerFormat::Compact, sub.compactRest).rest;
    if (rest.IsEmpty()) return CString();
    const int comma = rest.Find(CString(u","), 1);
    return comma < 0 ? rest.Mid(1) : rest.Mid(1, comma - 1);
}

std::string ReadingState(const SplicerReadResult& read) {
    if (read.status == 0) return TrUtf8("读完");
    if (read.line == 0 && read.offset > 0)
        return TrFormat("中途断开，在第 %s 字节", {std::to_string(read.offset)});
    if (read.line == 0) return TrUtf8("中途断开");
    return TrFormat("中途断开，在第 %s 行第 %s 列",
                    {std::to_string(read.line), std::to_string(read.column)});
}

std::string Report(const CString& path, const LoadOutcome& outcome,
                   const std::vector<SubItem>& subs) {
    std::string text = TrUtf8("文件：") + PathForDisplay(path).ToUtf8() + "\n";
    text += TrUtf8("格式：") + FormatName(outcome) + "\n";
    text += TrFormat("弹幕：%s 条", {std::to_string(subs.size())}) + "\n";
    if (!subs.empty()) {
        // The order of the list's play-time column.
        const auto [first, last] = std::minmax_element(subs.begin(), subs.end(), ComparePlayTime);
        text += TrFormat("播放时间：最早 %s 秒，最晚 %s 秒",
                         {Utf8(first->playTime), Utf8(last->playTime)}) +
                "\n";
    }
    text += TrUtf8("模式：") +
            Tally(
                subs, [](const SubItem& s) { return s.style.mode; }, Utf8) +
            "\n";
    text += TrUtf8("字号：") +
            Tally(
                subs, [](const SubItem& s) { return s.style.fontsize; }, Utf8) +
            "\n";
    text += TrUtf8("颜色：") +
            Tally(
                subs, [](const SubItem& s) { return s.style.color; }, ColorLabel) +
            "\n";
    if (SplicerRecordsOf(outcome.format) == SplicerFormat::Compact)
        text += TrUtf8("弹幕池：") + Tally(subs, Pool, Utf8) + "\n";
    text += TrUtf8("读取：") + ReadingState(outcome.read) + "\n";
    return text;
}

}  // namespace

int RunInfo(const CommandLine& line, Console& console) {
    int status = kExitSuccess;
    bool first = true;
    for (const CString& path : line.operands) {
        InputFile input(console);
        const InputState state = input.Load(path, line.allowPartial);
        if (state != InputState::Usable) status = kExitFileError;
        if (state == InputState::Unreadable) continue;
        const std::string report =
            (first ? "" : "\n") + Report(path, input.Outcome(), input.Doc().m_AllSubs);
        first = false;
        console.WriteResults(report);
    }
    return status;
}
