// SPDX-License-Identifier: MIT
#include "document/QueryMatcher.h"

#include <re2/re2.h>

#include <string>

#include "messages/Translate.h"
#include "platform/WideNumber.h"

namespace {

// The most characters of a pattern, or of RE2's reason, that a message quotes.
constexpr size_t kQuotedCharacters = 200;

// The longest pattern given to RE2. Far beyond any pattern a user writes, and short enough
// that RE2 never meets the budget of its parse-tree walks, whose messages it would print on
// the standard error whatever its options say.
constexpr size_t kMaxPatternBytes = 128 * 1024;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string PatternExcerpt(std::string_view utf8) {
    size_t characters = 0;
    for (size_t at = 0; at < utf8.size(); ++at) {
        if (IsContinuation(utf8[at])) continue;
        if (characters++ == kQuotedCharacters) return std::string(utf8.substr(0, at)) + "…";
    }
    return std::string(utf8);
}

std::shared_ptr<const re2::RE2> CompilePattern(const std::string& pattern, std::string& error) {
    if (pattern.size() > kMaxPatternBytes) {
        error = TrFormat("长于 %s 字节，无法使用", {std::to_string(kMaxPatternBytes)});
        return nullptr;
    }
    RE2::Options options;
    options.set_log_errors(false);
    auto compiled = std::make_shared<const RE2>(pattern, options);
    if (compiled->ok()) return compiled;
    // RE2's reason may repeat the whole pattern.
    error = PatternExcerpt(compiled->error());
    return nullptr;
}

std::optional<QueryMatcher> QueryMatcher::Make(QueryCondition condition, const CString& value,
                                               CString& problem) {
    const ConditionRow& row = RowOf(condition);
    QueryValue prepared;
    prepared.text = value;
    if (row.kind == ValueKind::Pattern) {
        std::string error;
        prepared.pattern = CompilePattern(value.ToUtf8(), error);
        if (!prepared.pattern) {
            problem = Tr(u"正则表达式“") + CString::FromUtf8(PatternExcerpt(value.ToUtf8())) +
                      Tr(u"”有误：") + CString::FromUtf8(error);
            return std::nullopt;
        }
    } else if (row.kind == ValueKind::Count) {
        // As the other number conditions read their values: text without a number reads 0.
        prepared.count = WideToLong(value.GetString(), nullptr, 10);
    }
    return QueryMatcher(row.predicate, std::move(prepared));
}
