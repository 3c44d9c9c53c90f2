#include <cstdio>
#include <fstream>
#include <string>

#include "document/RecordTakeover.h"
#include "document/StepFilter.h"
#include "messages/Translate.h"
#include "subtitles/AssConverter.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/FilterChain.h"
#include "tools/splicer/MergedInputs.h"
#include "tunecraft/Tunecraft.h"

namespace {

// True when the file at path starts, after a byte-order mark and blanks, with "<": the XML
// configuration file; the plain-text one starts with its version line.
bool LooksLikeXml(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    char bytes[256] = {};
    in.read(bytes, sizeof bytes);
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '<') return true;
        // Byte-order marks (UTF-8, UTF-16), the NULs of UTF-16 and blanks come first.
        if (c == 0 || c == 0xEF || c == 0xBB || c == 0xBF || c == 0xFF || c == 0xFE || c == ' ' ||
            c == '\t' || c == '\r' || c == '\n')
            continue;
        return false;
    }
    return false;
}

// Reads the configuration file at path into config, by its content. False after a message.
bool ReadConfig(const CString& path, CTunecraft& config, Console& console) {
    const CString file = CString::FromUtf8(TrFormat("无法读取配置文件“%s”：", {path.ToUtf8()}));
    std::ifstream probe(path.ToUtf8(), std::ios::binary);
    if (!probe) {
        console.Error(file + Tr(u"文件打不开"));
        return false;
    }
    const bool xml = LooksLikeXml(path);
    try {
        if ((xml ? config.ReadConfigureXml(path) : config.ReadConfigure(path)) == 0) return true;
    } catch (const CFileException&) {
        console.Error(file + Tr(u"读取时出错"));
        return false;
    }
    console.Error(file + (xml ? Tr(u"不是 CurrentConfig.cfg 那样的 XML 配置文件（版本须为 1.41）")
                              : Tr(u"不是 zobex.conf 那样的配置文件（第一行须为 1.41）")));
    return false;
}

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
    CTunecraft config(nullptr);
    if (line.config && !ReadConfig(*line.config, config, console)) return kExitFileError;
    SubtitleSettings settings = SubtitleSettings::FromTunecraft(config);
    if (line.size) {
        settings.videoWidth = line.size->first;
        settings.videoHeight = line.size->second;
    }
    if (line.font) settings.fontName = line.font->str();
    if (line.duration) settings.scrollSeconds = settings.staticSeconds = *line.duration;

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
