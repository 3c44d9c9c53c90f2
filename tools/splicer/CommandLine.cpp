// SPDX-License-Identifier: MIT
#include "tools/splicer/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "document/ConditionTable.h"
#include "document/ValueCheck.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "platform/WideNumber.h"
#include "splicer/SplicerFormats.h"

namespace {

// What each command takes.
struct CommandRule {
    Command command;
    const char* name;
    const char* usage;
    size_t minOperands;
    size_t maxOperands;   // 0: any number
    bool writesFile;      // needs -o; the others must not get it
    bool writesComments;  // takes --format
};

const CommandRule kCommands[] = {
    {Command::Info, "info", "splicer info FILE...", 1, 0, false, false},
    {Command::Convert, "convert", "splicer convert IN... -o OUT", 1, 0, true, true},
    {Command::Merge, "merge", "splicer merge FIRST OTHER... -o OUT", 2, 0, true, true},
    {Command::Filter, "filter", "splicer filter IN -o OUT CONDITION...", 1, 1, true, true},
    {Command::Shift, "shift", "splicer shift IN SECONDS -o OUT", 2, 2, true, true},
    {Command::Ass, "ass", "splicer ass IN... -o OUT.ass", 1, 0, true, false},
    {Command::Play, "play", "splicer play VIDEO [COMMENT-FILE...]", 1, 0, false, false},
};

// The values of --format.
struct FormatName {
    const char* name;
    SplicerFormat format;
};

const FormatName kOutputFormats[] = {
    {"site", SplicerFormat::Site},
    {"compact", SplicerFormat::Compact},
};

// The option of a subtitle setting named name, or null.
const SubtitleOption* RowOfCommandOption(const std::string& name) {
    for (const SubtitleOption& option : SubtitleOptionTable())
        if (option.commandOption && name == option.commandOption) return &option;
    return nullptr;
}

const SharedCommandOption* SharedOptionNamed(const std::string& name) {
    for (const SharedCommandOption& option : SharedCommandOptions())
        if (name == option.option) return &option;
    return nullptr;
}

const CommandRule& RuleOf(Command command) {
    for (const CommandRule& rule : kCommands)
        if (rule.command == command) return rule;
    return kCommands[0];
}

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

class Parser {
public:
    Parser(const std::vector<std::string>& args, CommandLine& line) : m_args(args), m_line(line) {}

    // Reads every argument; the first usage error is kept in m_error.
    void Run() {
        bool optionsEnded = false;
        for (m_pos = 0; m_pos < m_args.size(); ++m_pos) {
            const std::string& arg = m_args[m_pos];
            if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-' ||
                IsDecimalNumber(arg)) {
                Operand(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else {
                const size_t first = m_pos;
                Option(arg);
                if (m_line.command == Command::Play && arg != "--script-setup")
                    m_line.passOn.insert(m_line.passOn.end(), m_args.begin() + first,
                                         m_args.begin() + m_pos + 1);
            }
        }
    }

    CString m_error;
    // The first filter option met, to name it when the command is not filter.
    std::string m_firstConditionOption;
    // The first subtitle option met, to name it when the command is not ass.
    std::string m_firstSubtitleOption;

private:
    void Fail(const CString& reason) {
        if (m_error.IsEmpty()) m_error = reason;
    }

    void Operand(const std::string& arg) {
        if (m_line.command) {
            m_line.operands.push_back(PathFromSystem(arg));
            return;
        }
        for (const CommandRule& rule : kCommands) {
            if (arg == rule.name) {
                m_line.command = rule.command;
                return;
            }
        }
        Fail(Text(TrFormat("未知的命令“%s”", {arg})));
    }

    // The value of an option: the text after "=" when given so, else the next argument.
    bool TakeValue(const std::string& name, const std::string* inlineValue, std::string& value) {
        if (inlineValue) {
            value = *inlineValue;
            return true;
        }
        if (m_pos + 1 >= m_args.size()) {
            Fail(Text(TrFormat("选项“%s”缺少取值", {name})));
            return false;
        }
        value = m_args[++m_pos];
        return true;
    }

    void Option(const std::string& arg) {
        if (arg == "-h" || arg == "--help") {
            m_line.help = true;
            return;
        }
        if (arg.rfind("-o", 0) == 0 && arg.rfind("--", 0) != 0) {
            const std::string attached = arg.substr(2);
            std::string value;
            if (!TakeValue("-o", attached.empty() ? nullptr : &attached, value)) return;
            if (m_line.output) Fail(Text(TrUtf8("“-o”只能给一次")));
            m_line.output = PathFromSystem(value);
            return;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const std::string inlineValue = equals == std::string::npos ? "" : arg.substr(equals + 1);
        const std::string* given = equals == std::string::npos ? nullptr : &inlineValue;
        if (name == "--script-setup" && m_line.command == Command::Play) {
            if (given) Fail(Text(TrFormat("选项“%s”不带取值", {name})));
            m_line.scriptSetup = true;
            return;
        }
        if (name == "--trace" || name == "--allow-partial") {
            if (given) Fail(Text(TrFormat("选项“%s”不带取值", {name})));
            (name == "--trace" ? m_line.trace : m_line.allowPartial) = true;
            return;
        }
        if (name == "--format") {
            std::string value;
            if (!TakeValue(name, given, value)) return;
            if (m_line.format) return Fail(Text(TrUtf8("“--format”只能给一次")));
            for (const FormatName& format : kOutputFormats)
                if (value == format.name) m_line.format = format.format;
            if (!m_line.format)
                Fail(Text(TrFormat("“--format”的值“%s”不是 site 或 compact", {value})));
            return;
        }
        const SubtitleOption* setting = RowOfCommandOption(name);
        const SharedCommandOption* shared = SharedOptionNamed(name);
        if (setting || shared || name == "--config" || name == "--shift") {
            if (m_firstSubtitleOption.empty()) m_firstSubtitleOption = name;
            // A switch alone turns its option on.
            const std::string on = "1";
            if (setting && setting->kind == OptionKind::Switch && !given) given = &on;
            std::string value;
            if (!TakeValue(name, given, value)) return;
            if (setting)
                SubtitleValue(*setting, TrFormat("“%s”的值", {name}), value);
            else if (shared)
                SharedValue(*shared, value);
            else if (name == "--shift")
                ShiftValue(value);
            else
                m_line.config = Text(value);
            return;
        }
        if (name == "--loose") {
            if (given) Fail(Text(TrUtf8("选项“--loose”不带取值")));
            m_line.loose = true;
            return;
        }
        const ConditionRow* row =
            name.rfind("--", 0) == 0 ? RowOfOption(std::string_view(name).substr(2)) : nullptr;
        if (row || name == "--merge-repeats" || name == "--rules") {
            std::string value;
            if (!TakeValue(name, given, value)) return;
            if (m_firstConditionOption.empty()) m_firstConditionOption = name;
            FilterOption(name, row, value);
            return;
        }
        Fail(Text(TrFormat("未知的选项“%s”", {name})));
    }

    // Adds a step of the chain (or a rule file) for option name, or fails with the reason its
    // value is no good. row is the condition's for a condition option, else null.
    void FilterOption(const std::string& name, const ConditionRow* row, const std::string& value) {
        const std::string what = TrFormat("“%s”的值", {name});
        if (name == "--rules") {
            m_line.steps.push_back({QueryStep(), PathFromSystem(value)});
            return;
        }
        const CString problem =
            row ? CheckConditionValue(row->condition, what, value) : CheckMergeSeconds(what, value);
        if (!problem.IsEmpty()) return Fail(problem);
        const QueryStep step =
            row ? QueryStep::Condition(row->condition, Text(value))
                : QueryStep::MergeRepeats(WideToDouble(Text(value).GetString()), false);
        m_line.steps.push_back({step, std::nullopt});
    }

    // Stores the value of a subtitle option, or fails with the reason it is no good.
    void SubtitleValue(const SubtitleOption& row, const std::string& what,
                       const std::string& text) {
        OptionValue value;
        const CString problem = ReadOptionText(row, what, text, value);
        if (!problem.IsEmpty()) return Fail(problem);
        m_line.subtitleValues.emplace_back(&row, value);
    }

    void ShiftValue(const std::string& value) {
        if (!IsDecimalNumber(value))
            return Fail(Text(TrFormat("“--shift”的值“%s”不是秒数", {value})));
        m_line.shift = std::atof(value.c_str());
    }

    // Stores the values of an option that sets several rows.
    void SharedValue(const SharedCommandOption& shared, const std::string& text) {
        if (shared.form == SharedCommandOption::Same) {
            for (const char* name : shared.rows)
                SubtitleValue(*FindSubtitleOption(name), TrFormat("“%s”的值", {shared.option}),
                              text);
            return;
        }
        const size_t x = text.find('x');
        if (x == std::string::npos || text.find('x', x + 1) != std::string::npos)
            return Fail(Text(TrFormat("“%s”的值“%s”不是“%s”（例如 1280x720）",
                                      {shared.option, text, TrUtf8("宽x高")})));
        const std::string parts[] = {text.substr(0, x), text.substr(x + 1)};
        for (int i = 0; i < 2; ++i) {
            const SubtitleOption& row = *FindSubtitleOption(shared.rows[i]);
            SubtitleValue(row, TrFormat("“%s”的%s", {shared.option, TrUtf8(row.label)}), parts[i]);
        }
    }

    const std::vector<std::string>& m_args;
    CommandLine& m_line;
    size_t m_pos = 0;
};

// A reason why the sorted-out line does not fit its command, or the empty text.
CString CheckFitsCommand(const CommandLine& line, const std::string& firstConditionOption,
                         const std::string& firstSubtitleOption) {
    if (!line.command)
        return Text(TrUtf8("缺少命令（info、convert、merge、filter、shift、ass 或 play）"));
    const CommandRule& rule = RuleOf(*line.command);
    const std::string usage = TrFormat("。用法：%s", {rule.usage});
    const size_t count = line.operands.size();
    if (count < rule.minOperands) return Text(TrUtf8("缺少参数") + usage);
    if (rule.maxOperands != 0 && count > rule.maxOperands)
        return Text(
            TrFormat("多余的参数“%s”", {PathForDisplay(line.operands[rule.maxOperands]).ToUtf8()}) +
            usage);
    if (rule.writesFile && !line.output) return Text(TrUtf8("缺少输出文件（-o OUT）") + usage);
    if (!rule.writesFile && line.output)
        return Text(TrFormat("%s 不写文件，不能用“-o”", {rule.name}));
    if (!rule.writesComments && line.format)
        return Text(TrFormat("%s 不写弹幕文件，不能用“--format”", {rule.name}));
    if (*line.command == Command::Filter && line.steps.empty())
        return Text(TrUtf8("缺少筛选条件") + usage);
    const bool converts = *line.command == Command::Ass || *line.command == Command::Play;
    const bool filters = *line.command == Command::Filter || converts;
    if (!filters && !line.steps.empty())
        return Text(TrFormat("只有 filter、ass 和 play 能用“%s”", {firstConditionOption}));
    if (!converts && !firstSubtitleOption.empty())
        return Text(TrFormat("只有 ass 和 play 能用“%s”", {firstSubtitleOption}));
    if (line.loose && std::none_of(line.steps.begin(), line.steps.end(), [](const FilterStep& s) {
            return s.step.kind == QueryStep::Kind::MergeRepeats;
        }))
        return Text(TrUtf8("“--loose”只能和“--merge-repeats”一起用"));
    if (*line.command == Command::Shift) {
        const CString problem = CheckNumber(TrUtf8("秒数"), line.operands[1].ToUtf8());
        if (!problem.IsEmpty()) return problem + Text(usage);
    }
    return CString();
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, CString& error) {
    Parser parser(args, line);
    parser.Run();
    if (line.help) return true;
    for (FilterStep& item : line.steps)
        if (item.step.kind == QueryStep::Kind::MergeRepeats) item.step.loose = line.loose;
    error = parser.m_error.IsEmpty() ? CheckFitsCommand(line, parser.m_firstConditionOption,
                                                        parser.m_firstSubtitleOption)
                                     : parser.m_error;
    return error.IsEmpty();
}

std::vector<CString> InputsOf(const CommandLine& line) {
    if (line.command == Command::Convert) return line.operands;
    return {line.operands[0]};
}

SplicerFormat OutputFormat(const CommandLine& line, SplicerFormat firstInput) {
    if (line.format) return *line.format;
    return SplicerFormatRowOf(firstInput).saveFormat;
}

const char* UsageOf(Command command) { return RuleOf(command).usage; }

bool TakesFormat(Command command) { return RuleOf(command).writesComments; }

const char* NameOf(Command command) { return RuleOf(command).name; }
