// SPDX-License-Identifier: MIT
#include "tools/splicer/HelpText.h"

#include <algorithm>

#include "document/ConditionTable.h"
#include "messages/Translate.h"
#include "subtitles/SubtitleOptions.h"

namespace {

constexpr const char* kToolHelp =
    N_("弹幕文件（站点格式、Niconico 格式或紧凑格式）的命令行工具。读写和筛选的结果与 Siftwell\n"
       "相同。\n"
       "\n"
       "命令：\n"
       "  info FILE...                    每个文件的格式、弹幕数、最早和最晚的播放时间，\n"
       "                                  各模式、字号、颜色（紧凑格式还有弹幕池）的弹幕数，\n"
       "                                  以及文件是否中途断开\n"
       "  convert IN... -o OUT            读入 IN（任一种格式；几个 protobuf 分段或一个放着\n"
       "                                  分段的文件夹按播放时间合起来），写成站点格式或\n"
       "                                  紧凑格式\n"
       "  merge FIRST OTHER... -o OUT     FIRST 的弹幕，再加上其余文件中结果里还没有的弹幕\n"
       "  filter IN -o OUT CONDITION...   只留下满足每一个条件的弹幕\n"
       "  shift IN SECONDS -o OUT         把每条弹幕的播放时间移动 SECONDS 秒\n"
       "  ass IN... -o OUT.ass            合并各文件的弹幕，筛选后写成 ASS 字幕文件\n"
       "  play VIDEO [COMMENT-FILE...]    用 mpv 播放视频，把弹幕作为字幕轨显示\n"
       "\n"
       "选项（各命令通用）：\n"
       "  -o OUT           输出文件；写完整之后才替换原有文件。- 表示写到标准输出\n"
       "  --allow-partial  文件中途断开时，照样使用断开之前的弹幕（并给出警告）；\n"
       "                   不加此选项时，中途断开的文件算作错误\n"
       "  --trace          打开弹幕库的逐行跟踪输出（写到标准错误）\n"
       "  -h, --help       显示帮助；splicer 命令 --help 显示该命令的帮助\n"
       "  --format FORMAT  convert、merge、filter、shift 写出的格式：site（站点格式）或\n"
       "                   compact（紧凑格式）；不给时，第一个输入是紧凑格式就写紧凑格式，\n"
       "                   否则写站点格式\n"
       "\n"
       "退出状态：0 成功；1 输入文件读不了或输出文件写不了；2 用法错误。\n"
       "处理时间超过一秒左右时，若标准错误是终端，就在那里显示进度。\n");

constexpr const char* kInfoHelp =
    N_("列出每个文件的格式（站点格式、Niconico 或紧凑格式）、弹幕数、最早和最晚的播放时间\n"
       "（秒），各模式、字号、颜色的弹幕数（多的在前；紧凑格式还有各弹幕池的弹幕数），\n"
       "以及文件读完了还是中途断开、断在哪里。\n"
       "Niconico 文件的播放时间和颜色按 Siftwell 打开时的换算列出（秒、十进制颜色值）。\n"
       "中途断开的文件照样列出，但不加 --allow-partial 时退出状态为 1。\n");

constexpr const char* kConvertHelp =
    N_("像 Siftwell 的“打开”那样读入 IN：根元素为 i 的按紧凑格式读；根元素为 information 或\n"
       "packet 的先按站点格式读，读不到弹幕时按 Niconico 格式读，并把播放时间从百分之一秒\n"
       "换算成秒（保留一位小数），把颜色从十六进制换算成十进制。不是 UTF-8 的文件按其 XML\n"
       "声明里的编码（如 Shift_JIS、GBK）读；其他根元素的文件是错误。IN 也可以是管道\n"
       "（如 /dev/stdin）。然后把全部弹幕按文件顺序写到 OUT，格式按 --format。\n"
       "写成紧凑格式时，紧凑格式的弹幕保留 p 属性的全部字段和文件开头的各元素；其他格式的\n"
       "弹幕取弹幕池 0、空的发送者、编号 0，Niconico 的字号 1、2、3 写成 18、25、36。\n");

constexpr const char* kMergeHelp =
    N_("先取 FIRST 的全部弹幕，再依次取其余每个文件中结果里还没有的弹幕（播放时间、内容、\n"
       "颜色、字号、模式、发送时间的文字都相同才算已有），按 --format 写到 OUT。\n"
       "Niconico 文件先像 convert 那样换算再合并。写成紧凑格式时，每条弹幕保留它所在文件\n"
       "给它的其余字段，文件开头的各元素取第一个紧凑格式的输入文件的。\n");

constexpr const char* kFilterIntro =
    N_("按给出的顺序逐个应用条件（相当于 Siftwell 里连续的“继续查询”），只留下满足每一个\n"
       "条件的弹幕，按文件顺序写到 OUT。条件：\n");

constexpr const char* kFilterOutro =
    N_("  --merge-repeats SECONDS\n"
       "                        合并重复弹幕：内容相同的弹幕，若在它之前 SECONDS 秒之内（含）\n"
       "                        已有一条留下的，就去掉它（每条留下的弹幕开始新的一段）\n"
       "  --loose               合并重复弹幕时不分大小写和全角半角（ｗ、Ｗ、W 都算 w）\n"
       "  --rules FILE          依次应用规则文件 FILE 里的规则；规则文件是 UTF-8 文本，\n"
       "                        每行一条规则，写法是上面的选项去掉开头的 --，如\n"
       "                        “not-contains 广告”“merge-repeats 10 loose”；\n"
       "                        # 开头的行是注释，空行不算。有一行写错时什么都不做，\n"
       "                        退出状态为 2\n"
       "每个条件也可以写成 --contains=WORDS 的形式。输出格式按 --format。\n");

// The help of filter: its introduction, a line per condition of the condition table, then
// merging, rule files and the rest.
std::string FilterHelp() {
    std::string text = TrUtf8(kFilterIntro);
    for (const ConditionRow& row : ConditionRows()) {
        std::string option = std::string("  --") + row.option + " " + row.valueName;
        option.resize(std::max<size_t>(option.size() + 2, 24), ' ');
        text += option + TrUtf8(row.help) + "\n";
    }
    return text + TrUtf8(kFilterOutro);
}

constexpr const char* kShiftHelp =
    N_("像 Siftwell 的“时间偏移”那样把每条弹幕的播放时间加上 SECONDS 秒，保留原来的\n"
       "小数位数（至少两位，SECONDS 的小数更多时按它）；正数推后，负数提前（如 -1.5），\n"
       "结果可以小于 0。然后把全部弹幕按 --format 写到 OUT。\n");

constexpr const char* kAssHelp =
    N_("像 merge 那样读入并合并各个 IN，像 filter 那样应用给出的条件（可以不给），\n"
       "再把弹幕排成 ASS 字幕（Advanced SubStation Alpha v4.00+）写到 OUT.ass：\n"
       "滚动弹幕（模式 1 到 3）从右到左穿过画面，顶部（5）和底部（4）弹幕居中停留；\n"
       "任何时刻两条弹幕都不重叠，没有空位的弹幕被丢掉。其他模式的弹幕不转换。\n"
       "设置取自 Tunecraft 的配置文件（zobex.conf 或 CurrentConfig.cfg，按内容识别，\n"
       "也可以是管道），不给时用 Tunecraft 的默认设置；下面的选项优先于配置文件：\n"
       "  --config FILE         配置文件；其中超出范围的值是错误\n");

constexpr const char* kAssOutro =
    N_("  --shift SECONDS       排布之前把每条弹幕的播放时间移动 SECONDS 秒（负数提前）\n"
       "  --contains 等         筛选条件，同 filter\n"
       "最后列出放置了多少条弹幕、多少条因为没有空位被丢掉、多少条因为模式被略去。\n"
       "输出编码按配置的 OutputIsUTF8：1 为 UTF-8，0 为 Tunecraft 读写文本所用的代码页。\n");

// One line of an option's help: the option and its value's name, then the help.
std::string OptionLine(const std::string& option, const std::string& help) {
    std::string text = "  " + option;
    text.resize(std::max<size_t>(text.size() + 2, 24), ' ');
    return text + help + "\n";
}

// The help of ass: its introduction, a line per subtitle option of the option table (with
// its range), then the rest.
std::string AssHelp() {
    std::string text = TrUtf8(kAssHelp);
    for (const SharedCommandOption& shared : SharedCommandOptions()) {
        const SubtitleOption& first = *FindSubtitleOption(shared.rows[0]);
        text += OptionLine(std::string(shared.option) + " " + shared.valueName,
                           TrFormat("%s（%s）", {TrUtf8(shared.help), DescribeRange(first)}));
    }
    for (const SubtitleOption& option : SubtitleOptionTable()) {
        if (!option.commandOption) continue;
        const bool isSwitch = option.kind == OptionKind::Switch;
        const std::string value = isSwitch                          ? ""
                                  : option.kind == OptionKind::Text ? " TEXT"
                                                                    : " NUMBER";
        const std::string range = isSwitch ? "" : TrFormat("（%s）", {DescribeRange(option)});
        text += OptionLine(option.commandOption + value, TrUtf8(option.help) + range);
    }
    return text + TrUtf8(kAssOutro);
}

constexpr const char* kPlayHelp =
    N_("用 mpv 播放 VIDEO，并用随 splicer 安装的 mpv 脚本（share/commenttools/mpv/\n"
       "commenttools.lua）把弹幕显示为标题为“弹幕”的字幕轨：给出的 COMMENT-FILE，不给时\n"
       "用视频旁边名字以视频名（去掉扩展名）开头的 .xml、.pb、.json 文件（如 NAME.xml、\n"
       "NAME.danmaku.xml、NAME_01.pb、NAME.comments.json）。几个文件像 merge 那样合并，\n"
       "按视频的显示尺寸像 ass 那样转换；ass 的设置选项和筛选条件（如 --config、--rules）\n"
       "传给每一次转换。视频自带的字幕成为次字幕。弹幕文件变了就重新转换，播放位置不变。\n"
       "按键：Alt+d 显示或隐藏弹幕，Alt+z 和 Alt+x 把弹幕提前或推后 0.5 秒，Alt+r 重新读入。\n"
       "  --script-setup  不启动 mpv，列出脚本要用的文字和弹幕文件（每行一个 file=路径）\n"
       "没有安装 mpv 时退出状态为 1。\n");

// The translated help of command.
std::string BodyOf(Command command) {
    switch (command) {
        case Command::Info:
            return TrUtf8(kInfoHelp);
        case Command::Convert:
            return TrUtf8(kConvertHelp);
        case Command::Merge:
            return TrUtf8(kMergeHelp);
        case Command::Filter:
            return FilterHelp();
        case Command::Shift:
            return TrUtf8(kShiftHelp);
        case Command::Ass:
            return AssHelp();
        case Command::Play:
            return TrUtf8(kPlayHelp);
    }
    return TrUtf8(kToolHelp);
}

}  // namespace

std::string HelpText(std::optional<Command> command) {
    if (!command)
        return std::string(TrUtf8("用法：splicer [选项] 命令 参数...")) + "\n\n" +
               TrUtf8(kToolHelp);
    const char* format = TakesFormat(*command) ? " [--format site|compact]" : "";
    return TrFormat("用法：%s", {UsageOf(*command)}) + format + " [--allow-partial] [--trace]\n\n" +
           BodyOf(*command);
}
