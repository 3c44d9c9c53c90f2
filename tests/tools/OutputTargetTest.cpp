// SPDX-License-Identifier: MIT
// Where -o writes: names of the tool's own descriptors as streams, file names that are not
// UTF-8, symbolic and hard links, and no scratch file left by a stopped run.
#include <signal.h>
#include <sys/ioctl.h>

#include <chrono>
#include <thread>

#include "ToolTest.h"
#include "tests/RealData.h"

namespace {

// The converted fixture as "-o -" sends it.
class OutputTargetTest : public ToolTest {
protected:
    std::string Converted() {
        const ToolResult result = Run({"convert", "{data}/site_five.xml", "-o", "-"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(result.out.empty());
        return result.out;
    }

    // The names in the scratch folder, the tool's captured output aside.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch("")))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// `>> log.txt` with -o naming standard output adds to the log and keeps what it held.
TEST_F(OutputTargetTest, DescriptorNamesAreWrittenAsStreams) {
    const std::string expected = Converted();
    for (const char* target : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "-"}) {
        SCOPED_TRACE(target);
        const std::string log = Scratch("log.txt");
        { std::ofstream(log) << "KEEP\n"; }
        const ToolResult result =
            Run({"convert", "{data}/site_five.xml", "-o", target}, log, /*append=*/true);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ReadBytes(log), "KEEP\n" + expected);
        EXPECT_EQ(Names(), std::set<std::string>{"log.txt"});
    }
    const ToolResult toError = Run({"convert", "{data}/site_five.xml", "-o", "/dev/stderr"});
    EXPECT_EQ(toError.status, 0);
    EXPECT_EQ(toError.out, "");
    EXPECT_NE(toError.err.find(expected), std::string::npos);
}

// Names that are not UTF-8 are read and written under exactly their bytes.
TEST_F(OutputTargetTest, NamesThatAreNotUtf8KeepTheirBytes) {
    std::filesystem::copy_file(Fixture("site_five.xml"), Scratch("lat\xE9.xml"));
    const ToolResult result = Run({"convert", "{tmp}/lat\xE9.xml", "-o", "{tmp}/out\xE9.xml"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Names(), (std::set<std::string>{"lat\xE9.xml", "out\xE9.xml"}));
    ExpectSameRecords(ReadSite(Scratch("out\xE9.xml")), ReadSiteFixture("site_five.xml"));

    const ToolResult info = Run({"info", "{tmp}/lat\xE9.xml"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("lat\\xE9.xml"), std::string::npos) << info.out;
}

TEST_F(OutputTargetTest, LinksAreWrittenThroughAndKept) {
    const std::string expected = Converted();
    std::filesystem::create_directory(Scratch("sub"));
    std::filesystem::create_symlink("sub/t.xml", Scratch("d.xml"));
    const ToolResult dangling = Run({"convert", "{data}/site_five.xml", "-o", "{tmp}/d.xml"});
    EXPECT_EQ(dangling.status, 0) << dangling.err;
    EXPECT_TRUE(std::filesystem::is_symlink(Scratch("d.xml")));
    EXPECT_EQ(ReadBytes(Scratch("sub/t.xml")), expected);

    std::filesystem::create_symlink("nowhere/t.xml", Scratch("n.xml"));
    const ToolResult missing = Run({"convert", "{data}/site_five.xml", "-o", "{tmp}/n.xml"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("文件所在的文件夹不存在"), std::string::npos) << missing.err;
    EXPECT_TRUE(std::filesystem::is_symlink(Scratch("n.xml")));

    { std::ofstream(Scratch("a.xml")) << "old"; }
    std::filesystem::create_hard_link(Scratch("a.xml"), Scratch("b.xml"));
    const ToolResult linked = Run({"convert", "{data}/site_five.xml", "-o", "{tmp}/a.xml"});
    EXPECT_EQ(linked.status, 0) << linked.err;
    EXPECT_EQ(ReadBytes(Scratch("a.xml")), expected);
    EXPECT_EQ(ReadBytes(Scratch("b.xml")), expected);
    EXPECT_EQ(Names(), (std::set<std::string>{"a.xml", "b.xml", "d.xml", "n.xml", "sub"}));
}

// A run stopped while it sends its result to a full pipe leaves nothing in TMPDIR.
TEST_F(OutputTargetTest, StoppedStreamLeavesNoScratchFiles) {
    REQUIRE_REAL_DATA();
    std::filesystem::create_directory(Scratch("tmp"));
    const std::string tmpdir = "TMPDIR=" + Scratch("tmp");
    std::vector<char*> env;
    for (char** each = environ; *each; ++each)
        if (std::string(*each).rfind("TMPDIR=", 0) != 0) env.push_back(*each);
    env.push_back(const_cast<char*>(tmpdir.c_str()));
    env.push_back(nullptr);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        std::string input = Real("nico_sm14097905_threads.xml");
        std::string program = SPLICER_CLI, command = "convert", dash = "-o", to = "-";
        char* argv[] = {program.data(), command.data(), input.data(),
                        dash.data(),    to.data(),      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t stop;
        sigemptyset(&stop);
        for (const int each : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop, each);
        posix_spawnattr_setsigdefault(&attributes, &stop);  // as started in the foreground
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, SPLICER_CLI, &actions, &attributes, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(out[1]);
        // Nobody reads: the tool blocks once the pipe is full, after its file was written.
        int pending = 0;
        for (int wait = 0; wait < 2000 && pending < 65536; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ioctl(out[0], FIONREAD, &pending);
        }
        EXPECT_GE(pending, 65536);
        EXPECT_FALSE(std::filesystem::is_empty(Scratch("tmp"))) << "the scratch file is there";
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(out[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(std::filesystem::is_empty(Scratch("tmp")));
    }
}

}  // namespace
