#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/AtomicFile.h"
#include "tests/platform/TempFolder.h"

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteWhole(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

HRESULT WriteText(FileStream* stream, const std::string& text) {
    std::uint32_t written = 0;
    const HRESULT result =
        stream->Write(text.data(), static_cast<std::uint32_t>(text.size()), &written);
    return SUCCEEDED(result) && written != text.size() ? E_FAIL : result;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { oldMask = umask(022); }
    void TearDown() override { umask(oldMask); }
    TempFolder folder;
    mode_t oldMask = 0;
};

TEST_F(AtomicFileTest, CommitCreatesANewFile) {
    const std::string path = folder.File("\xE5\xBC\xBE.xml");
    AtomicFile file(CString::FromUtf8(path));
    CComPtr<FileStream> stream;
    ASSERT_EQ(file.Open(&stream), S_OK);
    ASSERT_EQ(WriteText(stream.Get(), "new"), S_OK);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(file.Commit(), S_OK);
    EXPECT_EQ(ReadWhole(path), "new");
    EXPECT_EQ(ModeOf(path) & 07777, 0644u);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"\xE5\xBC\xBE.xml"});
}

TEST_F(AtomicFileTest, CommitReplacesAndKeepsThePermissions) {
    const std::string path = folder.File("comments.xml");
    WriteWhole(path, "old content");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    AtomicFile file(CString::FromUtf8(path));
    CComPtr<FileStream> stream;
    ASSERT_EQ(file.Open(&stream), S_OK);
    ASSERT_EQ(WriteText(stream.Get(), "new"), S_OK);
    EXPECT_EQ(ReadWhole(path), "old content");
    EXPECT_EQ(folder.Names().size(), 2u);
    ASSERT_EQ(file.Commit(), S_OK);
    EXPECT_EQ(ReadWhole(path), "new");
    EXPECT_EQ(ModeOf(path) & 07777, 0600u);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"});
}

TEST_F(AtomicFileTest, AbortAndDestructionLeaveTheOldFile) {
    const std::string path = folder.File("comments.xml");
    const std::string old("old\0bytes\r\n\xFF", 13);
    for (const bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "Abort" : "destruction");
        WriteWhole(path, old);
        {
            AtomicFile file(CString::FromUtf8(path));
            CComPtr<FileStream> stream;
            ASSERT_EQ(file.Open(&stream), S_OK);
            ASSERT_EQ(WriteText(stream.Get(), "half written"), S_OK);
            if (abort) file.Abort();
        }
        EXPECT_EQ(ReadWhole(path), old);
        EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"});
    }
}

TEST_F(AtomicFileTest, FailedRenameRemovesTheNewFile) {
    // The target turns into a folder between Open and Commit, so the rename fails.
    const std::string path = folder.File("comments.xml");
    AtomicFile file(CString::FromUtf8(path));
    CComPtr<FileStream> stream;
    ASSERT_EQ(file.Open(&stream), S_OK);
    ASSERT_EQ(WriteText(stream.Get(), "new"), S_OK);
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    EXPECT_EQ(file.Commit(), HResultFromSystemError(EISDIR));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFile) {
    // A file size limit makes the write fail part way, like a full disk.
    const std::string path = folder.File("comments.xml");
    WriteWhole(path, "old content");
    AtomicFile file(CString::FromUtf8(path));
    CComPtr<FileStream> stream;
    ASSERT_EQ(file.Open(&stream), S_OK);
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::uint32_t written = 99;
    const HRESULT result = stream->Write("0123456789", 10, &written);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(result, HResultFromSystemError(EFBIG));
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(file.Commit(), HResultFromSystemError(EFBIG));
    EXPECT_EQ(ReadWhole(path), "old content");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"});
}

TEST_F(AtomicFileTest, OpenFailuresCreateNothing) {
    const struct {
        const char* name;
        std::string path;
        HRESULT expected;
    } cases[] = {
        {"missing folder", folder.File("missing/comments.xml"), static_cast<HRESULT>(0x80070002u)},
        {"target is a folder", folder.Path().string(), HResultFromSystemError(EISDIR)},
        {"empty path", "", HResultFromSystemError(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtomicFile file(CString::FromUtf8(c.path));
        FileStream* stream = reinterpret_cast<FileStream*>(16);
        EXPECT_EQ(file.Open(&stream), c.expected);
        EXPECT_EQ(stream, nullptr);
        EXPECT_EQ(file.Commit(), E_UNEXPECTED);
        EXPECT_TRUE(folder.Names().empty());
    }
}

TEST_F(AtomicFileTest, SymbolicLinkKeepsPointingToTheReplacedFile) {
    const std::string real = folder.File("real.xml");
    const std::string link = folder.File("link.xml");
    WriteWhole(real, "old");
    std::filesystem::create_symlink("real.xml", link);
    AtomicFile file(CString::FromUtf8(link));
    CComPtr<FileStream> stream;
    ASSERT_EQ(file.Open(&stream), S_OK);
    ASSERT_EQ(WriteText(stream.Get(), "new"), S_OK);
    ASSERT_EQ(file.Commit(), S_OK);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadWhole(real), "new");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"link.xml", "real.xml"}));
}

TEST_F(AtomicFileTest, DevicesAreWrittenInPlace) {
    // A failed write makes Commit fail too, even where the caller did not look at it.
    const struct {
        const char* path;
        HRESULT writeResult;
    } cases[] = {
        {"/dev/null", S_OK},
        {"/dev/full", HResultFromSystemError(ENOSPC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AtomicFile file(CString::FromUtf8(c.path));
        CComPtr<FileStream> stream;
        ASSERT_EQ(file.Open(&stream), S_OK);
        EXPECT_EQ(WriteText(stream.Get(), "text"), c.writeResult);
        EXPECT_EQ(file.Commit(), c.writeResult);
        EXPECT_TRUE(S_ISCHR(ModeOf(c.path)));
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev"))
        EXPECT_NE(entry.path().filename().string().rfind(".null.", 0), 0u) << entry.path();
}

TEST_F(AtomicFileTest, FifoIsWrittenInPlace) {
    const std::string path = folder.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadWhole(path); });
    {
        AtomicFile file(CString::FromUtf8(path));
        CComPtr<FileStream> stream;
        EXPECT_EQ(file.Open(&stream), S_OK);
        if (stream) {
            EXPECT_EQ(WriteText(stream.Get(), "through the pipe"), S_OK);
        } else {
            close(open(path.c_str(), O_WRONLY));  // lets the reader finish
        }
        EXPECT_EQ(file.Commit(), S_OK);
    }
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(ModeOf(path)));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"pipe"});
}

}  // namespace
