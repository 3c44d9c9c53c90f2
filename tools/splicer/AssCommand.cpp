// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "common/DescriptorPath.h"
#include "document/RecordTakeover.h"
#include "document/StepFilter.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "splicer/SplicerFormats.h"
#include "subtitles/AssConverter.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/FileIdentity.h"
#include "tools/splicer/FilterChain.h"
#include "tools/splicer/MergedInputs.h"
#include "tools/splicer/RepeatCounts.h"
#include "tools/splicer/SettingsFile.h"

namespace {

// The input that writing the subtitles to output would replace: the first that is the same
// regular file, whatever the names; nullopt when none is.
std::optional<CString> InputReplacedBy(const CString& output, const std::vector<CString>& inputs) {
    if (output == CString(u"-")) return std::nullopt;
    const std::optional<FileIdentity> target = IdentityOf(output);
    if (!target || !target->regular) return std::nullopt;
    for (const CString& input : inputs) {
        const std::optional<FileIdentity> read = IdentityOf(input);
        if (read && read->SameFile(*target)) return input;
    }
    return std::nullopt;
}

// True when output is a stream (a device, a FIFO, one of the process's descriptors) or the
// file the results go to: the summary would land in the subtitles there.
bool OutputTakesTheResults(const CString& output, Console& console) {
    if (DescriptorNamedBy(PathToSystem(output)) >= 0) return true;
    const std::optional<FileIdentity> target = IdentityOf(output);
    if (!target) return false;
    const std::optional<FileIdentity> results = IdentityOf(fileno(console.Results()));
    return !target->regular || (results && results->SameFile(*target));
}

std::string CountLine(const char* what, long long count) {
    return TrFormat("%s：%s", {TrUtf8(what), std::to_string(count)}) + "\n";
}

}  // namespace

int RunAss(const CommandLine& line, Console& console) {
    if (const std::optional<CString> input = InputReplacedBy(*line.output, line.operands)) {
        console.Error(CString::FromUtf8(
            TrFormat("输出文件“%s”和输入文件“%s”是同一个文件，写出的字幕会替换掉弹幕",
                     {PathForDisplay(*line.output).ToUtf8(), PathForDisplay(*input).ToUtf8()})));
        return kExitUsageError;
    }
    // The chain is filter's, run with the document's own steps on the merged comments.
    std::vector<QueryStep> steps;
    std::vector<StepFilter> filters;
    const int chain = ReadFilterChain(line, console, steps, filters);
    if (chain != kExitSuccess) return chain;
    SubtitleSettings settings;
    if (line.config && !ReadSettingsFile(*line.config, settings, console)) return kExitFileError;
    const SubtitleSettings configured = settings;
    for (const auto& [option, value] : line.subtitleValues) SetOption(settings, *option, value);
    // Sizes are given for the configured frame: a frame of another size scales them.
    if (settings.videoWidth != configured.videoWidth ||
        settings.videoHeight != configured.videoHeight) {
        SubtitleSettings given = settings;
        given.videoHeight = configured.videoHeight;
        settings = given.ForFrame(settings.videoWidth, settings.videoHeight);
    }

    MergedComments inputs;
    if (!LoadMerged(line.operands, line.allowPartial, console, inputs)) return kExitFileError;
    CSplicer& merged = inputs.records;

    const size_t count = merged.m_SourceSubs.size();
    std::vector<SubItem> items(count);
    std::vector<int> kept(count);
    for (size_t i = 0; i < count; ++i) {
        static_cast<ZobexSubEx&>(items[i]) = std::move(merged.m_SourceSubs[i]);
        kept[i] = static_cast<int>(i);
    }
    if (line.shift) {
        const PlayTimeShift shift(*line.shift);
        for (int index : kept) items[index].playTime = shift.Apply(items[index].playTime);
    }
    if (!filters.empty()) console.Progress().Show(Tr(u"正在筛选弹幕"), 0, 0);
    // How many comments each one stands for after merging, when the count is shown.
    std::vector<int> weights(settings.showRepeats ? count : 0, 1);
    for (size_t i = 0; i < filters.size(); ++i) {
        const std::vector<int> before = settings.showRepeats ? kept : std::vector<int>();
        filters[i].Apply(items, kept);
        if (settings.showRepeats && steps[i].kind == QueryStep::Kind::MergeRepeats)
            AddMergedWeights(items, before, kept, steps[i].loose, weights);
    }

    // The fallback font follows the comments' language: Japanese forms for Niconico's.
    if (!inputs.sources.empty() &&
        std::all_of(inputs.sources.begin(), inputs.sources.end(),
                    [](SplicerFormat f) { return f == SplicerFormat::Niconico; }))
        settings.language = "ja";
    CAssConverter converter(settings);

    converter.Reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i % 65536 == 0) console.Progress().Show(Tr(u"正在排布弹幕"), i, kept.size());
        const int index = kept[i];
        converter.AddRecord(items[index],
                            SplicerRecordsOf(inputs.sources[index]) == SplicerFormat::Niconico
                                ? RecordKind::NiconicoInSeconds
                                : RecordKind::Site,
                            weights.empty() ? 1 : weights[index]);
    }
    // A live recording's super chats, gifts and guard purchases, from its kept elements.
    for (const CompactHead& head : inputs.heads) {
        LiveEvent event;
        if (!ReadLiveEvent(head.name.str(), head.markup.str(), head.text.str(), event)) continue;
        if (line.shift) event.start += std::llround(*line.shift * 100);
        converter.AddLiveEvent(event);
    }
    converter.Layout();

    console.Progress().Show(Tr(u"正在写出字幕文件"), 0, 0);
    // Judged before the write, which may create the file.
    const bool summaryToErrors = OutputTakesTheResults(*line.output, console);
    AssWriteResult result;
    const bool toStdout = *line.output == CString(u"-");
    const int written = toStdout ? converter.WriteToStream(console.Results(), result)
                                 : converter.WriteToFile(*line.output, result);
    if (written != 0) {
        console.Error(DescribeAssWriteFailure(toStdout ? Tr(u"标准输出") : *line.output, result));
        return kExitFileError;
    }
    const LayoutCounts& c = converter.Counts();
    std::string summary = CountLine(N_("放置"), c.placed + c.shared) +
                          CountLine(N_("没有空位而丢掉"), c.dropped) +
                          CountLine(N_("按模式略去"), c.otherMode + c.switchedOff) +
                          CountLine(N_("在视频开始之前结束"), c.beforeStart);
    // What only some files or options give, when there is any.
    const std::pair<const char*, std::int64_t> rare[] = {
        {N_("定位弹幕"), c.positioned},
        {N_("等到空行才显示的顶部和底部弹幕"), c.waited},
        {N_("超过同屏上限而丢掉"), c.overLimit},
        {N_("定位弹幕读不了而略去"), c.unreadablePositioned},
        {N_("代码弹幕（模式 8）略去"), c.code},
        {N_("Niconico 投稿者脚本略去"), c.scripts},
        {N_("直播的醒目留言和礼物"), c.live},
        {N_("低于价格下限而略去的醒目留言和礼物"), c.belowPriceFloor},
        {N_("角落里没有空位而略去的醒目留言和礼物"), c.liveDropped},
    };
    for (const auto& [what, count] : rare)
        if (count != 0) summary += CountLine(what, count);
    if (converter.FontUsed() != settings.fontName)
        summary += TrFormat("没有装字体“%s”，改用“%s”", {CString(settings.fontName).ToUtf8(),
                                                         CString(converter.FontUsed()).ToUtf8()}) +
                   "\n";
    // With the subtitles on a stream, the counts go to standard error.
    if (toStdout || summaryToErrors)
        console.WriteNotes(summary);
    else
        console.WriteResults(summary);
    return kExitSuccess;
}
