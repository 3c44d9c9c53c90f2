// SPDX-License-Identifier: MIT
#include "messages/PathText.h"

#include "messages/Translate.h"
#include "platform/SystemPath.h"

CString QuotedPath(const CString& path) {
    return CString(u"“") + PathForDisplay(path) + CString(u"”");
}

CString KeptCopiesText(const CString& completeCopy, const CString& oldCopy) {
    CString text;
    if (!completeCopy.IsEmpty())
        text += Tr(u"。完整的新内容保存在") + QuotedPath(completeCopy) + Tr(u"。");
    if (!oldCopy.IsEmpty()) {
        if (text.IsEmpty()) text += Tr(u"。");
        text += Tr(u"原来的内容保存在") + QuotedPath(oldCopy) + Tr(u"。");
    }
    return text;
}
