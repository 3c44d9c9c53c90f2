// SPDX-License-Identifier: MIT
#include "messages/SystemErrorText.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "messages/Translate.h"
#include "platform/HResult.h"

namespace {

struct ErrorText {
    int error;
    const char16_t* text;
};

// The errors a user meets with files, in the user's words.
const ErrorText kErrorTexts[] = {
    {ENOENT, N_(u"文件或文件夹不存在")},
    {EACCES, N_(u"没有访问权限")},
    {EPERM, N_(u"没有访问权限")},
    {EISDIR, N_(u"这是一个文件夹，不是文件")},
    {ENOSPC, N_(u"磁盘空间不足")},
    {EDQUOT, N_(u"磁盘空间不足（已用完磁盘配额）")},
    {EFBIG, N_(u"文件太大")},
    {ENAMETOOLONG, N_(u"文件名太长")},
    {EROFS, N_(u"文件系统是只读的")},
    {ELOOP, N_(u"符号链接的层数太多，也许绕成了环")},
    {EPIPE, N_(u"管道的另一端已经关闭")},
    {ENOMEM, N_(u"内存不足")},
};

}  // namespace

CString SystemErrorText(int error) {
    for (const ErrorText& row : kErrorTexts)
        if (row.error == error) return Tr(row.text);
    return CString::FromUtf8(std::strerror(error));
}

bool SystemErrorOfResult(long status, int& error) {
    // An out-of-memory result shares the form but is not the system error of the same number.
    if (status == E_OUTOFMEMORY) {
        error = ENOMEM;
        return true;
    }
    const auto code = static_cast<std::uint32_t>(status);
    if ((code & 0xFFFF0000u) != 0x80070000u) return false;
    error = static_cast<int>(code & 0xFFFFu);
    return true;
}
