// SPDX-License-Identifier: MIT
#include "document/RuleFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/AtomicFile.h"
#include "document/ConditionTable.h"
#include "document/ConditionTexts.h"
#include "document/FileProblem.h"
#include "document/ValueCheck.h"
#include "messages/SystemErrorText.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "platform/WideNumber.h"

namespace {

constexpr std::string_view kMergeWord = "merge-repeats";
constexpr std::string_view kLooseWord = "loose";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kHeader[] = "# Siftwell 查询规则：每行一条，依次应用\n";

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

bool IsUtf8(std::string_view text) { return CString::FromUtf8(text).ToUtf8() == text; }

// The words a rule can start with, for the message about one that is none.
std::string RuleWords() {
    std::string words;
    for (const ConditionRow& row : ConditionRows()) words += std::string(row.option) + "、";
    return words + std::string(kMergeWord);
}

// The rule of one line that is no comment: false with the reason.
bool ParseRule(std::string_view line, QueryStep& step, CString& reason) {
    const size_t blank = std::min(line.find(' '), line.find('\t'));
    const std::string_view word = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view() : TrimStart(line.substr(blank));
    const std::string what = TrFormat("“%s”的值", {word});
    if (word == kMergeWord) {
        const size_t space = std::min(value.find(' '), value.find('\t'));
        const std::string_view seconds = value.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : TrimStart(value.substr(space));
        reason = CheckMergeSeconds(what, seconds);
        if (!reason.IsEmpty()) return false;
        if (!rest.empty() && rest != kLooseWord) {
            reason = Text(TrFormat("“merge-repeats”的秒数后面只能是“loose”，不能是“%s”", {rest}));
            return false;
        }
        step = QueryStep::MergeRepeats(WideToDouble(Text(seconds).GetString()), !rest.empty());
        return true;
    }
    const ConditionRow* row = RowOfOption(word);
    if (!row) {
        reason = Text(TrFormat("“%s”不是规则（规则以这些词开头：%s）", {word, RuleWords()}));
        return false;
    }
    reason = CheckConditionValue(row->condition, what, value);
    if (!reason.IsEmpty()) return false;
    step = QueryStep::Condition(row->condition, Text(value));
    return true;
}

// True for the conditions whose value is words separated by spaces, where spaces at the ends
// of the value change nothing.
bool TakesWords(const QueryStep& step) {
    return step.kind == QueryStep::Kind::Condition &&
           (step.condition == QueryCondition::Contains ||
            step.condition == QueryCondition::NotContains);
}

// The value of step as its rule line holds it.
std::string RuleValueOf(const QueryStep& step) {
    std::string value = step.value.ToUtf8();
    if (!TakesWords(step)) return value;
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool ParseRules(std::string_view text, std::vector<QueryStep>& steps, RuleProblem& problem) {
    steps.clear();
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimStart(TrimEnd(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        QueryStep step;
        CString reason;
        if (!IsUtf8(line)) reason = Tr(u"这一行不是 UTF-8 文本");
        if (reason.IsEmpty() && ParseRule(line, step, reason)) {
            steps.push_back(std::move(step));
            continue;
        }
        steps.clear();
        problem = {number, reason};
        return false;
    }
    return true;
}

std::string RuleLineOf(const QueryStep& step) {
    if (step.kind == QueryStep::Kind::MergeRepeats)
        return std::string(kMergeWord) + " " + SecondsText(step.seconds).ToUtf8() +
               (step.loose ? " " + std::string(kLooseWord) : std::string());
    const std::string value = RuleValueOf(step);
    const std::string word = RowOf(step.condition).option;
    return value.empty() ? word : word + " " + value;
}

CString CheckRuleStep(const QueryStep& step) {
    if (step.kind == QueryStep::Kind::MergeRepeats) {
        if (step.seconds >= 0) return CString();
        return Tr(u"合并重复弹幕的秒数不能小于 0");
    }
    const std::string value = RuleValueOf(step);
    const CString condition = ConditionTextOf(step);
    if (value.find_first_of("\r\n") != std::string::npos)
        return condition + Tr(u"的值里有换行，规则文件的一行放不下");
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())))
        return condition + Tr(u"的值以空格或制表符开头或结尾，规则文件里读回来会不一样");
    const std::string what = TrFormat("“%s”的值", {RowOf(step.condition).option});
    const CString reason = CheckConditionValue(step.condition, what, value);
    if (reason.IsEmpty()) return CString();
    return condition + Tr(u"不能写成规则：") + reason;
}

RuleFileStatus ReadRuleFile(const CString& path, std::vector<QueryStep>& steps, CString& message) {
    steps.clear();
    const CString file = Tr(u"规则文件“") + PathForDisplay(path) + Tr(u"”");
    std::ifstream in(PathToSystem(path), std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        const int error = errno != 0 ? errno : EIO;
        message = Tr(u"无法读取") + file + Tr(u"：") + SystemErrorText(error);
        return RuleFileStatus::Unreadable;
    }
    RuleProblem problem;
    if (ParseRules(text.str(), steps, problem)) return RuleFileStatus::Read;
    CString line;
    line.Format(Tr(u"第 %i 行").GetString(), problem.line);
    message = file + line + Tr(u"有误，没有应用任何规则：") + problem.reason;
    return RuleFileStatus::BadLine;
}

bool WriteRuleFile(const CString& path, const std::vector<QueryStep>& steps, CString& message) {
    std::string text = kHeader;
    for (size_t i = 0; i < steps.size(); ++i) {
        const CString reason = CheckRuleStep(steps[i]);
        if (!reason.IsEmpty()) {
            message = Tr(u"无法保存规则文件“") + PathForDisplay(path) + Tr(u"”：") + reason;
            return false;
        }
        text += RuleLineOf(steps[i]) + "\n";
    }
    SplicerWriteResult result;
    AtomicFile file(path);
    CComPtr<FileStream> stream;
    HRESULT status = file.Open(&stream);
    if (FAILED(status)) {
        result.step = SplicerWriteResult::Creating;
    } else {
        stream->Write(text.data(), static_cast<std::uint32_t>(text.size()), nullptr);
        status = file.Flush();
        if (FAILED(status)) {
            result.step = SplicerWriteResult::Writing;
        } else {
            status = file.Commit();
            result.step = SplicerWriteResult::Replacing;
            result.completeCopy = file.CompleteCopy();
            result.oldCopy = file.OldCopy();
        }
    }
    if (SUCCEEDED(status)) return true;
    result.status = status;
    message = DescribeSaveFailure(path, result).text;
    return false;
}
