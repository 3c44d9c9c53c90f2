// SPDX-License-Identifier: MIT
// The reasons of system errors in the programs' Chinese messages: the common errors in
// Chinese, any other in the system's own words; result codes that carry a system error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "messages/SystemErrorText.h"
#include "platform/HResult.h"

namespace {

TEST(SystemErrorTextTest, CommonErrorsInChineseOthersAsTheSystemSays) {
    // The system's texts are copied: strerror may reuse its buffer on the next call.
    const struct {
        int error;
        std::string text;  // UTF-8
    } cases[] = {
        {ENOENT, "文件或文件夹不存在"},
        {EACCES, "没有访问权限"},
        {EPERM, "没有访问权限"},
        {EISDIR, "这是一个文件夹，不是文件"},
        {ENOSPC, "磁盘空间不足"},
        {EDQUOT, "磁盘空间不足（已用完磁盘配额）"},
        {EFBIG, "文件太大"},
        {ENAMETOOLONG, "文件名太长"},
        {EROFS, "文件系统是只读的"},
        {ELOOP, "符号链接的层数太多，也许绕成了环"},
        {EPIPE, "管道的另一端已经关闭"},
        {ENOMEM, "内存不足"},
        {ETXTBSY, std::strerror(ETXTBSY)},
        {EIO, std::strerror(EIO)},
        {0, std::strerror(0)},
        {99999, std::strerror(99999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SystemErrorText(c.error).ToUtf8(), c.text);
    }
}

TEST(SystemErrorTextTest, ResultCodesThatCarryASystemError) {
    const struct {
        long status;
        bool isSystemError;
        int error;
    } cases[] = {
        {HResultFromSystemError(ENOENT), true, ENOENT},
        {HResultFromSystemError(EROFS), true, EROFS},
        // Shares the form and the low bits of EFAULT's result but means memory.
        {E_OUTOFMEMORY, true, ENOMEM},
        {E_FAIL, false, -1},
        {XML_E_MALFORMED, false, -1},
        {0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        int error = -1;
        EXPECT_EQ(SystemErrorOfResult(c.status, error), c.isSystemError);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
