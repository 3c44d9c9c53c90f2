// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/AtomicFile.h"
#include "platform/SystemPath.h"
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

// Opens target, writes text and commits: the first failure, or 0.
HRESULT WriteFile(const CString& target, const std::string& text) {
    AtomicFile file(target);
    CComPtr<FileStream> stream;
    HRESULT hr = file.Open(&stream);
    if (SUCCEEDED(hr)) hr = WriteText(stream.Get(), text);
    stream.Reset();
    return SUCCEEDED(hr) ? file.Commit() : hr;
}

HRESULT WriteFile(const std::string& target, const std::string& text) {
    return WriteFile(CString::FromUtf8(target), text);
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
    // The new file has no name until it takes the target's.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"});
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

// A link is written through: the file it ends at is replaced or created, the link stays.
TEST_F(AtomicFileTest, LinksAreWrittenThroughAndKept) {
    ASSERT_EQ(mkdir(folder.File("sub").c_str(), 0755), 0);
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it holds
        std::string written;                                     // the file that gets the text
    } cases[] = {
        {"dangling, relative", {{"d.xml", "sub/t.xml"}}, "sub/t.xml"},
        {"dangling, absolute", {{"d.xml", folder.File("sub/abs.xml")}}, "sub/abs.xml"},
        {"dangling, through a second link",
         {{"d.xml", "e.xml"}, {"e.xml", "sub/two.xml"}},
         "sub/two.xml"},
        {"relative to the link's own folder", {{"sub/d.xml", "t2.xml"}}, "sub/t2.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, target] : c.links)
            std::filesystem::create_symlink(target, folder.File(name));
        EXPECT_EQ(WriteFile(folder.File(c.links.front().first), "new"), S_OK);
        EXPECT_EQ(ReadWhole(folder.File(c.written)), "new");
        for (const auto& [name, target] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder.File(name))) << name;
            EXPECT_EQ(std::filesystem::read_symlink(folder.File(name)).string(), target);
            std::filesystem::remove(folder.File(name));
        }
        std::filesystem::remove(folder.File(c.written));
        EXPECT_EQ(folder.Names(), std::set<std::string>{"sub"});
        EXPECT_TRUE(std::filesystem::is_empty(folder.File("sub")));
    }
}

TEST_F(AtomicFileTest, LinksThatCannotBeWrittenThroughFailAndStay) {
    const struct {
        const char* name;
        std::string link;
        std::string target;
        HRESULT expected;
    } cases[] = {
        {"into a missing folder", "d.xml", "nowhere/t.xml", HResultFromSystemError(ENOENT)},
        {"to itself", "loop.xml", "loop.xml", HResultFromSystemError(ELOOP)},
        {"to a missing folder's name", "f.xml", "nowhere/", HResultFromSystemError(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_symlink(c.target, folder.File(c.link));
        EXPECT_EQ(WriteFile(folder.File(c.link), "new"), c.expected);
        EXPECT_EQ(std::filesystem::read_symlink(folder.File(c.link)).string(), c.target);
        EXPECT_EQ(folder.Names(), std::set<std::string>{c.link});
        std::filesystem::remove(folder.File(c.link));
    }
}

TEST_F(AtomicFileTest, NameWithAFinalSlashIsAFolder) {
    ASSERT_EQ(mkdir(folder.File("dir").c_str(), 0755), 0);
    EXPECT_EQ(WriteFile(folder.File("newname/"), "new"), HResultFromSystemError(ENOENT));
    EXPECT_EQ(WriteFile(folder.File("dir/"), "new"), HResultFromSystemError(EISDIR));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dir"});
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("dir")));
}

// Every name of a file with several hard links sees the new content.
TEST_F(AtomicFileTest, HardLinkedTargetKeepsItsLinks) {
    const std::string path = folder.File("a.xml");
    WriteWhole(path, "a much longer old content than the new one");
    ASSERT_EQ(link(path.c_str(), folder.File("b.xml").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    EXPECT_EQ(WriteFile(path, "new"), S_OK);
    EXPECT_EQ(ReadWhole(path), "new");
    EXPECT_EQ(ReadWhole(folder.File("b.xml")), "new");
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.xml", "b.xml"}));
}

// Runs f with files limited to limit bytes (SIGXFSZ ignored, so that a write past it fails
// with EFBIG as on a full disk); f's result.
template <class F>
auto WithFileSizeLimit(rlim_t limit, F f) {
    rlimit oldLimit{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    small.rlim_cur = limit;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = f();
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, oldSignal);
    return result;
}

// When copying into a hard-linked target fails (here at a file size limit of 100 bytes), the
// target keeps its old content and the complete new file stays and is named: an old content
// under the limit is kept beside the target and put back; one over it cannot be kept, and
// the target is not touched at all.
TEST_F(AtomicFileTest, FailedCopyIntoHardLinkedTargetKeepsBothContents) {
    const std::string path = folder.File("a.xml");
    const std::string complete(4096, 'n');
    for (const std::string& old : {std::string("old"), std::string(200, 'o')}) {
        SCOPED_TRACE(old.size());
        WriteWhole(path, old);
        ASSERT_EQ(link(path.c_str(), folder.File("b.xml").c_str()), 0);
        AtomicFile file(CString::FromUtf8(path));
        CComPtr<FileStream> stream;
        ASSERT_EQ(file.Open(&stream), S_OK);
        ASSERT_EQ(WriteText(stream.Get(), complete), S_OK);
        stream.Reset();
        ASSERT_EQ(file.Flush(), S_OK);
        EXPECT_EQ(WithFileSizeLimit(100, [&] { return file.Commit(); }),
                  HResultFromSystemError(EFBIG));
        EXPECT_EQ(ReadWhole(path), old);
        EXPECT_EQ(ReadWhole(folder.File("b.xml")), old);
        EXPECT_TRUE(file.OldCopy().IsEmpty());
        const std::string kept = PathToSystem(file.CompleteCopy());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(ReadWhole(kept), complete);
        EXPECT_EQ(std::filesystem::path(kept).parent_path(), folder.Path());
        EXPECT_EQ(folder.Names().size(), 3u);
        std::filesystem::remove(kept);
        std::filesystem::remove(folder.File("b.xml"));
    }
}

// A second writer of a hard-linked target waits until the first has finished its copy.
TEST_F(AtomicFileTest, HardLinkedTargetWaitsForAnotherWriter) {
    const std::string path = folder.File("a.xml");
    WriteWhole(path, "old");
    ASSERT_EQ(link(path.c_str(), folder.File("b.xml").c_str()), 0);
    // Another writer's lock, as OpenLocked takes it.
    const int other = open(path.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(other, F_OFD_SETLK, &lock), 0);
    HRESULT result = E_FAIL;
    std::thread writer([&] { result = WriteFile(path, "new"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadWhole(path), "old") << "written while another writer held the file";
    close(other);
    writer.join();
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(ReadWhole(folder.File("b.xml")), "new");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.xml", "b.xml"}));
}

// Two processes writing the same hard-linked target at once leave one content or the other
// whole, never a mix of both.
TEST_F(AtomicFileTest, WritersOfAHardLinkedTargetDoNotMix) {
    const std::string path = folder.File("a.xml");
    WriteWhole(path, "old");
    ASSERT_EQ(link(path.c_str(), folder.File("b.xml").c_str()), 0);
    const std::string contents[] = {std::string(4 << 20, 'x'), std::string(4 << 20, 'y')};
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            for (int round = 0; round < 4; ++round)
                if (WriteFile(path, contents[i]) != S_OK) _exit(1);
            _exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string result = ReadWhole(path);
    EXPECT_TRUE(result == contents[0] || result == contents[1])
        << "a mix: " << std::count(result.begin(), result.end(), 'x') << " x, "
        << std::count(result.begin(), result.end(), 'y') << " y";
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.xml", "b.xml"}));
}

// A name of one of the process's descriptors is written at the descriptor, not replaced.
TEST_F(AtomicFileTest, DescriptorNamesAreWrittenThroughTheDescriptor) {
    const std::string path = folder.File("log.txt");
    const std::string link = folder.File("link.txt");
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/", "/dev//fd/", "link"}) {
        SCOPED_TRACE(prefix);
        WriteWhole(path, "KEEP\n");
        const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        std::string target = prefix + std::to_string(fd);
        if (prefix == "link") {  // a link of the user's to such a name
            std::filesystem::create_symlink("/dev/fd/" + std::to_string(fd), link);
            target = link;
        }
        EXPECT_EQ(WriteFile(target, "new"), S_OK);
        close(fd);
        EXPECT_EQ(ReadWhole(path), "KEEP\nnew");
        std::filesystem::remove(link);
        EXPECT_EQ(folder.Names(), std::set<std::string>{"log.txt"});
    }
}

// A name that is not UTF-8 is created with exactly its bytes; a similar one stays apart.
TEST_F(AtomicFileTest, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string latin = folder.File("lat\xE9.xml");
    const std::string other = folder.File("lat\xE8.xml");
    EXPECT_EQ(WriteFile(PathFromSystem(latin), "first"), S_OK);
    EXPECT_EQ(WriteFile(PathFromSystem(other), "second"), S_OK);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"lat\xE9.xml", "lat\xE8.xml"}));
    EXPECT_EQ(ReadWhole(latin), "first");
    EXPECT_EQ(ReadWhole(other), "second");
}

// A child that stops in the middle of a write (blocked on a pipe) and is stopped by a signal,
// even one that cannot be caught, leaves only the old target; a write past the file size limit
// is an ordinary failure.
TEST_F(AtomicFileTest, StopSignalsLeaveNoNewFile) {
    const std::string path = folder.File("comments.xml");
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(sig));
        WriteWhole(path, "old");
        int ready[2];
        int hold[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(hold), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As in a program started in the foreground, where these signals are not ignored.
            for (const int each : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
                struct sigaction current {};
                sigaction(each, nullptr, &current);
                if (current.sa_handler == SIG_IGN) signal(each, SIG_DFL);
            }
            const rlimit noCore{0, 0};  // SIGQUIT's default action writes none then
            setrlimit(RLIMIT_CORE, &noCore);
            AtomicFile file(CString::FromUtf8(path));
            CComPtr<FileStream> stream;
            if (FAILED(file.Open(&stream))) _exit(2);
            if (sig == SIGXFSZ) {
                rlimit small{10, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &small);
                const HRESULT hr = WriteText(stream.Get(), std::string(100, 'x'));
                stream.Reset();
                _exit(hr == HResultFromSystemError(EFBIG) &&
                              file.Commit() == HResultFromSystemError(EFBIG)
                          ? 3
                          : 4);
            }
            WriteText(stream.Get(), "half written");
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(5);
            if (read(hold[0], &byte, 1) < 0) _exit(6);  // until stopped
            _exit(7);
        }
        close(ready[1]);
        close(hold[0]);
        char byte = 0;
        if (sig != SIGXFSZ) {
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"})
                << "the new file has no name while it is written";
            kill(child, sig);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        close(hold[1]);
        if (sig == SIGXFSZ) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        }
        EXPECT_EQ(ReadWhole(path), "old");
        EXPECT_EQ(folder.Names(), std::set<std::string>{"comments.xml"});
    }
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
