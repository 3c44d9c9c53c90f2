#include "document/ConditionTexts.h"

#include "messages/Translate.h"

namespace {

// One format per condition, in combo order.
const char16_t* const kConditionFormats[kConditionCount] = {
    N_(u"(包含如下字句：\"%s\")"), N_(u"(不包含如下字句：\"%s\")"), N_(u"(字幕显示模式为：\"%s\")"),
    N_(u"(字幕颜色为：\"%s\")"),   N_(u"(显示时间早于：\"%s\")"),   N_(u"(显示时间晚于：\"%s\")"),
};

}  // namespace

CString FormatConditionText(int condition, const CString& value) {
    CString text;
    if (condition >= 0 && condition < kConditionCount)
        text.Format(Tr(kConditionFormats[condition]).GetString(), value.GetString());
    return text;
}
