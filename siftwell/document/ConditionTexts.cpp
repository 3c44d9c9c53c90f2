// SPDX-License-Identifier: MIT
#include "document/ConditionTexts.h"

#include "document/ConditionTable.h"
#include "document/FixedText.h"
#include "messages/Translate.h"

CString FormatConditionText(QueryCondition condition, const CString& value) {
    CString text;
    text.Format(Tr(RowOf(condition).textFormat).GetString(), value.GetString());
    return text;
}

CString ConditionTextOf(const QueryStep& step) {
    if (step.kind == QueryStep::Kind::Condition)
        return FormatConditionText(step.condition, step.value);
    CString text;
    text.Format(Tr(step.loose ? N_(u"(合并 %s 秒内的重复弹幕，不分大小写和全半角)")
                              : N_(u"(合并 %s 秒内的重复弹幕)"))
                    .GetString(),
                SecondsText(step.seconds).GetString());
    return text;
}

CString SecondsText(double seconds) {
    std::u16string text = FixedText(seconds, 2).str();
    if (text.find(u'.') != std::u16string::npos) {
        while (text.back() == u'0') text.pop_back();
        if (text.back() == u'.') text.pop_back();
    }
    // A value that rounds to zero from below reads 0, not -0.
    return text == u"-0" ? CString(u"0") : CString(std::move(text));
}
