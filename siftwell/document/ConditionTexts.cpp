#include "document/ConditionTexts.h"

namespace {

// One format per condition, in combo order.
const char16_t* const kConditionFormats[kConditionCount] = {
    u"(包含如下字句：\"%s\")", u"(不包含如下字句：\"%s\")", u"(字幕显示模式为：\"%s\")",
    u"(字幕颜色为：\"%s\")",   u"(显示时间早于：\"%s\")",   u"(显示时间晚于：\"%s\")",
};

}  // namespace

CString FormatConditionText(int condition, const CString& value) {
    CString text;
    if (condition >= 0 && condition < kConditionCount)
        text.Format(kConditionFormats[condition], value.GetString());
    return text;
}
