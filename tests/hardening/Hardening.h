// SPDX-License-Identifier: MIT
// Faults and hostile inputs shared by the tests of both libraries: child processes that write
// under a file-size limit or without root's rights, the state of a target before and after a
// failed save, and generated documents that are too large to keep as fixtures.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/CString.h"
#include "tests/platform/TempFolder.h"

namespace hardening {

// Saves to the given path; 0 or -1 as the libraries' writers return.
using SaveFunction = std::function<int(const CString& path)>;

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What a child process runs under.
enum class Child {
    Plain,
    // Files may not grow past 64 KiB; SIGXFSZ is ignored, so a write past it fails with EFBIG,
    // as it would on a full disk.
    FileSizeLimit,
    // Without root's rights, so that permission bits count (root is made the user nobody).
    Unprivileged,
};

constexpr int kChildCannotDropRoot = 77;

// Runs save(path) in a forked child set up as asked. The save's result, or 1 + the signal
// that ended the child as a negative number, or kChildCannotDropRoot.
inline int SaveInChild(const SaveFunction& save, const std::string& path, Child setup) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (setup == Child::FileSizeLimit) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        }
        if (setup == Child::Unprivileged && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(kChildCannotDropRoot);
        }
        _exit(save(CString::FromUtf8(path)) == 0 ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1000;
    if (WIFSIGNALED(status)) return -1 - WTERMSIG(status);
    const int code = WEXITSTATUS(status);
    return code == 0 ? 0 : code == 1 ? -1 : code;
}

// Runs f in a forked child whose address space may grow by at most extraBytes beyond what it
// has: f's result (0 to 255) as the child's exit status (101 when f threw), or 1 + the signal
// that ended the child as a negative number.
inline int RunWithMemoryLimit(size_t extraBytes, const std::function<int()>& f) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
        const rlimit memory{limit, limit};
        if (setrlimit(RLIMIT_AS, &memory) != 0) _exit(100);
        // Nothing may leave the child but its status: an exception would run the tests on.
        try {
            _exit(f());
        } catch (...) {
            _exit(101);
        }
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1000;
    if (WIFSIGNALED(status)) return -1 - WTERMSIG(status);
    return WEXITSTATUS(status);
}

// The type and, for a regular file, the bytes of a path, or "missing".
inline std::string Describe(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "missing";
    if (S_ISREG(info.st_mode)) return "file:" + ReadBytes(path);
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISCHR(info.st_mode)) return "device:" + std::to_string(info.st_rdev);
    return "other";
}

// Every path under folder with what Describe tells of it.
inline std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[entry.path().string()] = Describe(entry.path().string());
    return contents;
}

// A save that must fail: where its target comes from and what the child runs under.
struct WriteFault {
    const char* name;
    // Makes what the case needs in folder and returns the target.
    std::function<std::string(const TempFolder& folder)> prepare;
    Child setup;
};

// Faults every writer meets the same way: -1, and the target and its folder as they were.
inline std::vector<WriteFault> CommonWriteFaults() {
    return {
        {"past the file-size limit, over an old file",
         [](const TempFolder& folder) {
             const std::string path = folder.File("old.xml");
             WriteBytes(path, "the old file\n");
             return path;
         },
         Child::FileSizeLimit},
        {"into a full device", [](const TempFolder&) { return std::string("/dev/full"); },
         Child::Plain},
        {"to a path that is a folder",
         [](const TempFolder& folder) {
             std::filesystem::create_directory(folder.File("folder.xml"));
             WriteBytes(folder.File("folder.xml/inside"), "kept");
             return folder.File("folder.xml");
         },
         Child::Plain},
        {"into a missing folder",
         [](const TempFolder& folder) { return folder.File("missing/new.xml"); }, Child::Plain},
        {"to a missing folder named with a final slash",
         [](const TempFolder& folder) { return folder.File("newname/"); }, Child::Plain},
        {"through a link into a missing folder",
         [](const TempFolder& folder) {
             std::filesystem::create_symlink("nowhere/t.xml", folder.File("d.xml"));
             return folder.File("d.xml");
         },
         Child::Plain},
    };
}

// The same for targets that permission bits protect; run without root's rights.
inline std::vector<WriteFault> PermissionWriteFaults() {
    return {
        {"into a read-only folder",
         [](const TempFolder& folder) {
             std::filesystem::create_directory(folder.File("locked"));
             chmod(folder.File("locked").c_str(), 0555);
             return folder.File("locked/new.xml");
         },
         Child::Unprivileged},
        {"over a read-only file in a writable folder",
         [](const TempFolder& folder) {
             std::filesystem::create_directory(folder.File("open"));
             chmod(folder.File("open").c_str(), 0777);
             const std::string path = folder.File("open/old.xml");
             WriteBytes(path, "the old, read-only file\n");
             chmod(path.c_str(), 0444);
             return path;
         },
         Child::Unprivileged},
    };
}

// Runs each fault with save: the result is -1 and nothing in the folder or at the target
// changed. Where root's rights cannot be dropped the test is skipped at the first case that
// needs it.
inline void ExpectFaultsChangeNothing(const std::vector<WriteFault>& faults,
                                      const SaveFunction& save) {
    for (const WriteFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        // The user nobody must reach the cases' folders.
        chmod(folder.Path().c_str(), 0755);
        const std::string target = fault.prepare(folder);
        const auto before = Contents(folder.Path());
        const std::string targetBefore = Describe(target);

        const int result = SaveInChild(save, target, fault.setup);
        if (result == kChildCannotDropRoot) {
            GTEST_SKIP() << "running as root, and root's rights cannot be dropped here, so "
                            "permission bits do not stop the write";
        }
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Describe(target), targetBefore);
        EXPECT_EQ(Contents(folder.Path()), before);
    }
}

// True when the process pid holds a file open, other than except, that lies in folder (also
// one without a name, or removed since) and holds something.
inline bool WritesIntoFolder(pid_t pid, const std::filesystem::path& folder,
                             const std::string& except) {
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        const std::filesystem::path opened = std::filesystem::read_symlink(entry.path(), error);
        struct stat info {};
        if (error || opened.parent_path() != folder || opened == except ||
            stat(entry.path().c_str(), &info) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_size > 0) return true;
    }
    return false;
}

// Kills a child in the middle of a large save over an old file: the old file stays whole and
// the folder holds nothing else, whatever the signal (a file being written has no name, or
// is removed by the handler of a signal that can be caught).
inline void ExpectStoppedSaveKeepsOldFile(const SaveFunction& save, int sig) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder folder;
    const std::string target = folder.File("old.xml");
    const std::string old = "the old file, which must survive\n";
    WriteBytes(target, old);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // As in a program started in the foreground, where the signal is not ignored; no
        // core file for SIGQUIT.
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == SIG_IGN) ::signal(sig, SIG_DFL);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        _exit(save(CString::FromUtf8(target)) == 0 ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    // Waits until the new file the child writes holds something, then kills the writer.
    bool killed = false;
    for (int status = 0; !killed;) {
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (WritesIntoFolder(pid, folder.Path(), target)) {
            kill(pid, sig);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    int status = 0;
    if (killed) waitpid(pid, &status, 0);
    ASSERT_TRUE(killed) << "the save ended before it could be interrupted";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"old.xml"});
}

// A link is written through and stays a link; every name of a hard-linked file sees the new
// content.
inline void ExpectLinksKept(const SaveFunction& save) {
    TempFolder folder;
    ASSERT_EQ(save(CString::FromUtf8(folder.File("regular.xml"))), 0);
    const std::string expected = ReadBytes(folder.File("regular.xml"));
    std::filesystem::create_directory(folder.File("sub"));
    WriteBytes(folder.File("sub/old.xml"), "old");
    std::filesystem::create_symlink("sub/new.xml", folder.File("dangling.xml"));
    std::filesystem::create_symlink("sub/old.xml", folder.File("existing.xml"));
    WriteBytes(folder.File("a.xml"), "old");
    std::filesystem::create_hard_link(folder.File("a.xml"), folder.File("b.xml"));
    for (const char* name : {"dangling.xml", "existing.xml", "a.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(save(CString::FromUtf8(folder.File(name))), 0);
    }
    const std::string link = "other";
    EXPECT_EQ(Contents(folder.Path()), (std::map<std::string, std::string>{
                                           {folder.File("regular.xml"), "file:" + expected},
                                           {folder.File("sub"), "folder"},
                                           {folder.File("sub/old.xml"), "file:" + expected},
                                           {folder.File("sub/new.xml"), "file:" + expected},
                                           {folder.File("dangling.xml"), link},
                                           {folder.File("existing.xml"), link},
                                           {folder.File("a.xml"), "file:" + expected},
                                           {folder.File("b.xml"), "file:" + expected},
                                       }));
}

// A FIFO is written in place: it stays a FIFO, and a reader at its other end receives what a
// save into a regular file writes.
inline void ExpectFifoWrittenInPlace(const SaveFunction& save) {
    TempFolder folder;
    ASSERT_EQ(save(CString::FromUtf8(folder.File("regular.xml"))), 0);
    const std::string expected = ReadBytes(folder.File("regular.xml"));

    const std::string pipe = folder.File("pipe.xml");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadBytes(pipe); });
    const int result = save(CString::FromUtf8(pipe));
    // A save that never opened the FIFO would leave the reader waiting for a writer.
    const int release = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0) close(release);
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(Describe(pipe), "fifo");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"pipe.xml", "regular.xml"}));
}

// A text of count copies of unit.
inline std::string Repeat(const std::string& unit, size_t count) {
    std::string text;
    text.reserve(unit.size() * count);
    for (size_t i = 0; i < count; ++i) text += unit;
    return text;
}

// count attributes a0="" a1="" ..., each after a blank.
inline std::string ManyAttributes(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

// A document type declaration whose entities nest ten deep, ten references each: a billion
// copies of "lol" once expanded.
inline std::string NestedEntities(const std::string& root) {
    std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n";
    doctype += "<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level < 10; ++level) {
        doctype += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) doctype += "&lol" + std::to_string(level - 1) + ";";
        doctype += "\">\n";
    }
    return doctype + "]>\n";
}

// A document type declaration with an external entity ext that names a file of the system.
inline std::string ExternalEntity(const std::string& root) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root +
           " [\n<!ENTITY ext SYSTEM \"file:///etc/passwd\">\n]>\n";
}

// text as UTF-16 little-endian with its byte-order mark.
inline std::string Utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A file of the given bytes in folder, named after the case.
inline std::string Place(const TempFolder& folder, const std::string& bytes) {
    const std::string path = folder.File("input");
    WriteBytes(path, bytes);
    return path;
}

}  // namespace hardening
