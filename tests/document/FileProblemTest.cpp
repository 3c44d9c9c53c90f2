// SPDX-License-Identifier: MIT
// The reasons in load and save messages: each result code is named by its own text (the common
// system errors in Chinese, the others in the system's words), and an out-of-memory result is
// not taken for the system error that shares its low bits.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "document/FileProblem.h"
#include "platform/HResult.h"
#include "platform/SystemPath.h"

namespace {

struct ReasonCase {
    long status;
    const char* reason;  // expected inside the message, UTF-8
};

const ReasonCase kReasons[] = {
    {HResultFromSystemError(ENOENT), "文件或文件夹不存在"},
    {HResultFromSystemError(ENOSPC), "磁盘空间不足"},
    {HResultFromSystemError(ETXTBSY), std::strerror(ETXTBSY)},
    {E_OUTOFMEMORY, "内存不足"},
};

TEST(FileProblemTest, SaveFailureNamesTheFileAndTheReason) {
    for (const ReasonCase& c : kReasons) {
        SCOPED_TRACE(c.reason);
        SplicerWriteResult write;
        write.step = SplicerWriteResult::Writing;
        write.status = c.status;
        const std::string text = DescribeSaveFailure(u"/tmp/out.xml", write).text.ToUtf8();
        EXPECT_NE(text.find("/tmp/out.xml"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
}

TEST(FileProblemTest, OpenFailureNamesTheFileAndTheReason) {
    for (const ReasonCase& c : kReasons) {
        SCOPED_TRACE(c.reason);
        LoadOutcome outcome;
        outcome.read.notOpened = true;
        outcome.read.status = c.status;
        const std::string text = DescribeLoadProblem(u"/tmp/in.xml", outcome).text.ToUtf8();
        EXPECT_NE(text.find("/tmp/in.xml"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // The system error that shares the low bits of E_OUTOFMEMORY must not be named.
        EXPECT_EQ(text.find(std::strerror(EFAULT)), std::string::npos) << text;
    }
}

// The file is named readably even when its name is not UTF-8 or holds a line break; a missing
// folder is named as such; a complete result kept beside a hard-linked target is named too,
// and the old content where the target could not be given it back.
TEST(FileProblemTest, SaveFailureNamesTheFileAsItIs) {
    const struct {
        const char* name;
        std::string path;
        SplicerWriteResult::Step step;
        long status;
        std::string completeCopy;
        std::string oldCopy;
        const char* expected;
    } cases[] = {
        {"name that is not UTF-8", "/tmp/lat\xE9.xml", SplicerWriteResult::Writing,
         HResultFromSystemError(ENOSPC), "", "", "“/tmp/lat\\xE9.xml”"},
        {"name with a line break", "/tmp/two\nlines.xml", SplicerWriteResult::Writing,
         HResultFromSystemError(ENOSPC), "", "", "“/tmp/two\\nlines.xml”"},
        {"missing folder", "/tmp/newname/", SplicerWriteResult::Creating,
         HResultFromSystemError(ENOENT), "", "", "：文件所在的文件夹不存在（建立新文件时出错）"},
        {"complete copy kept", "/tmp/a.xml", SplicerWriteResult::Replacing,
         HResultFromSystemError(EFBIG), "/tmp/.a.xml.Ab12Cd", "",
         "（用新文件替换原文件时出错）。完整的新内容保存在“/tmp/.a.xml.Ab12Cd”。"},
        {"both contents kept", "/tmp/a.xml", SplicerWriteResult::Replacing,
         HResultFromSystemError(ENOSPC), "/tmp/.a.xml.Ab12Cd", "/tmp/a.xml.old-Xy34Ef",
         "（用新文件替换原文件时出错）。完整的新内容保存在“/tmp/.a.xml.Ab12Cd”。原来的内容保存在"
         "“/tmp/a.xml.old-Xy34Ef”。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplicerWriteResult write;
        write.step = c.step;
        write.status = c.status;
        write.completeCopy = PathFromSystem(c.completeCopy);
        write.oldCopy = PathFromSystem(c.oldCopy);
        const std::string text = DescribeSaveFailure(PathFromSystem(c.path), write).text.ToUtf8();
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

}  // namespace
