// The reasons in load and save messages: each result code is named by its own text, and an
// out-of-memory result is not taken for the system error that shares its low bits.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "document/FileProblem.h"
#include "platform/HResult.h"

namespace {

struct ReasonCase {
    long status;
    const char* reason;  // expected inside the message, UTF-8
};

const ReasonCase kReasons[] = {
    {HResultFromSystemError(ENOENT), std::strerror(ENOENT)},
    {HResultFromSystemError(ENOSPC), std::strerror(ENOSPC)},
    {E_OUTOFMEMORY, std::strerror(ENOMEM)},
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

}  // namespace
