#include <cstdio>
#include <string>

#include "document/RecordTakeover.h"
#include "document/StepFilter.h"
#include "messages/Translate.h"
#include "subtitles/AssConverter.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/FilterChain.h"
#include "tools/splicer/MergedInputs.h"
#include "tools/splicer/SettingsFile.h"

namespace {

std::string CountLine(const char* what, long long count) {
    return TrFormat("%s：%s", {TrUtf8(what), std::to_string(count)}) + "\n";
}

}  // namespace

int RunAss(const CommandLine& line, Console& console) {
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
    if (line.shift) {
        const PlayTimeShift shift(*line.shift);
        for (int index : kept) items[index].playTime = shift.Apply(items[index].playTime);
    }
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
    AssWriteResult result;
    if (converter.WriteToFile(*line.output, result) != 0) {
        console.Error(DescribeAssWriteFailure(*line.output, result));
        return kExitFileError;
    }
    const LayoutCounts& counts = converter.Counts();
    console.WriteResults(CountLine(N_("放置"), counts.placed + counts.shared) +
                         CountLine(N_("没有空位而丢掉"), counts.dropped) +
                         CountLine(N_("按模式略去"), counts.otherMode + counts.switchedOff) +
                         CountLine(N_("在视频开始之前结束"), counts.beforeStart));
    return kExitSuccess;
}
