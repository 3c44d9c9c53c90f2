// SPDX-License-Identifier: MIT
#include "subtitles/AssWriteResult.h"

#include <cstdint>

#include "messages/PathText.h"
#include "messages/SystemErrorText.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"

namespace {

CString Reason(long status) {
    int error = 0;
    if (SystemErrorOfResult(status, error)) return SystemErrorText(error);
    const auto code = static_cast<std::uint32_t>(status);
    CString text;
    text.Format(Tr(u"错误码 %08lX").GetString(), code);
    return text;
}

}  // namespace

CString DescribeAssWriteFailure(const CString& path, const AssWriteResult& result) {
    const CString file = Tr(u"无法写出字幕文件“") + PathForDisplay(path) + Tr(u"”：");
    CString text;
    switch (result.step) {
        case AssWriteResult::NotFailed:
            return CString();
        case AssWriteResult::Creating:
            return file + Tr(u"建立新文件时出错（") + Reason(result.status) + Tr(u"）");
        case AssWriteResult::Encoding: {
            const CString page = CString::FromUtf8(result.codePage);
            if (result.character == 0) return file + Tr(u"系统不认识代码页“") + page + Tr(u"”");
            text.Format(u"U+%04X", static_cast<unsigned>(result.character));
            return file + Tr(u"字幕的文字中有代码页“") + page + Tr(u"”无法表示的字符 ") + text +
                   Tr(u"；请改用 UTF-8 输出");
        }
        case AssWriteResult::Writing:
            return file + Tr(u"写入时出错（") + Reason(result.status) + Tr(u"）");
        case AssWriteResult::Replacing:
            return file + Tr(u"用新文件替换原文件时出错（") + Reason(result.status) + Tr(u"）") +
                   KeptCopiesText(result.completeCopy, result.oldCopy);
    }
    return file;
}
