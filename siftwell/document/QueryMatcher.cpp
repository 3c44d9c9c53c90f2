#include "document/QueryMatcher.h"

#include <re2/re2.h>

#include "messages/Translate.h"
#include "platform/WideNumber.h"

std::shared_ptr<const re2::RE2> CompilePattern(const std::string& pattern, std::string& error) {
    RE2::Options options;
    options.set_log_errors(false);
    auto compiled = std::make_shared<const RE2>(pattern, options);
    if (compiled->ok()) return compiled;
    error = compiled->error();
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
            problem = Tr(u"正则表达式“") + value + Tr(u"”有误：") + CString::FromUtf8(error);
            return std::nullopt;
        }
    } else if (row.kind == ValueKind::Count) {
        // As the other number conditions read their values: text without a number reads 0.
        prepared.count = WideToLong(value.GetString(), nullptr, 10);
    }
    return QueryMatcher(row.predicate, std::move(prepared));
}
