#include <cstdio>
#include <optional>
#include <string>

#include "common/DescriptorPath.h"
#include "document/RecordTakeover.h"
#include "document/StepFilter.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "subtitles/AssConverter.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/FileIdentity.h"
#include "tools/splicer/FilterChain.h"
#include "tools/splicer/MergedInputs.h"
#include "tools/splicer/SettingsFile.h"

namespace {

// The input that writing the subtitles to output would replace: the first that is the same
// regular file, whatever the names; nullopt when none is.
std::optional<CString> InputReplacedBy(const CString& output, const std::vector<CString>& inputs) {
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
    for (const auto& [option, value] : line.subtitleValues) SetOption(settings, *option, value);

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
    if (line.shift)
        for (int index : kept)
            items[index].playTime = ShiftedPlayTime(items[index].playTime, *line.shift);
    if (!filters.empty()) console.Progress().Show(Tr(u"正在筛选弹幕"), 0, 0);
    for (const StepFilter& filter : filters) filter.Apply(items, kept);

    CAssConverter converter(settings);
    converter.Reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i % 65536 == 0) console.Progress().Show(Tr(u"正在排布弹幕"), i, kept.size());
        const int index = kept[i];
        converter.AddRecord(items[index], inputs.sources[index] == SplicerFormat::Niconico
                                              ? RecordKind::NiconicoInSeconds
                                              : RecordKind::Site);
    }
    converter.Layout();

    console.Progress().Show(Tr(u"正在写出字幕文件"), 0, 0);
    // Judged before the write, which may create the file.
    const bool summaryToErrors = OutputTakesTheResults(*line.output, console);
    AssWriteResult result;
    if (converter.WriteToFile(*line.output, result) != 0) {
        console.Error(DescribeAssWriteFailure(*line.output, result));
        return kExitFileError;
    }
    const LayoutCounts& counts = converter.Counts();
    const std::string summary = CountLine(N_("放置"), counts.placed + counts.shared) +
                                CountLine(N_("没有空位而丢掉"), counts.dropped) +
                                CountLine(N_("按模式略去"), counts.otherMode + counts.switchedOff) +
                                CountLine(N_("在视频开始之前结束"), counts.beforeStart);
    if (summaryToErrors)
        console.WriteNotes(summary);
    else
        console.WriteResults(summary);
    return kExitSuccess;
}
