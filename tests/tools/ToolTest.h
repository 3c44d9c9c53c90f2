// SPDX-License-Identifier: MIT
// The fixture of the command-line tool's tests: runs the built splicer executable in a fresh
// scratch folder and captures its exit status, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SystemPath.h"
#include "splicer/Splicer.h"

extern char** environ;

// What one run of the tool gave.
struct ToolResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The whole content of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes bytes as the whole content of the file at path.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// True when /dev/full is the device that fails every write: the tests that write to it are
// skipped elsewhere, so that they never create a regular file of that name.
inline bool HaveFullDevice() {
    struct stat info {};
    return stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode);
}

// The number of lines in text (each ending in a newline).
inline size_t LineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// A fixture of the tool's tests.
inline std::string Fixture(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/tools/" + name;
}

// A real comment file of the shared data.
inline std::string Real(const std::string& name) { return std::string(REAL_DATA_DIR) + "/" + name; }

// The records of a site-format file, as the library reads them.
inline std::vector<ZobexSubEx> ReadSite(const std::string& path) {
    CSplicer splicer;
    EXPECT_EQ(splicer.OpenSourceXml(PathFromSystem(path)), 0) << path;
    return splicer.m_SourceSubs;
}

// The records of a site-format fixture of the tool's tests.
inline std::vector<ZobexSubEx> ReadSiteFixture(const std::string& name) {
    return ReadSite(Fixture(name));
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTraceEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "toolXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // A path in the scratch folder.
    std::string Scratch(const std::string& name) const { return (m_dir / name).string(); }

    // arg with "{data}/" standing for the fixture folder, "{tmp}/" for the scratch folder and
    // "{real}/" for the real files.
    std::string Expand(std::string arg) const {
        const std::pair<std::string, std::string> places[] = {
            {"{data}/", Fixture("")}, {"{tmp}/", Scratch("")}, {"{real}/", Real("")}};
        for (const auto& [mark, place] : places)
            for (size_t at; (at = arg.find(mark)) != std::string::npos;)
                arg.replace(at, mark.size(), place);
        return arg;
    }

    // Runs splicer with the arguments (expanded), standard output going to stdoutPath when
    // given (appended to it when append), else captured. Standard input is empty, or a pipe
    // carrying input when given.
    ToolResult Run(const std::vector<std::string>& args, const std::string& stdoutPath = "",
                   bool append = false, const std::string* input = nullptr) {
        ToolResult result;
        const std::string outPath = stdoutPath.empty() ? Scratch(".stdout") : stdoutPath;
        const std::string errPath = Scratch(".stderr");
        std::vector<std::string> expanded{SPLICER_CLI};
        if (m_memoryLimitKiB > 0) {
            // The shell sets the limit and then becomes the tool.
            expanded = {"/bin/sh", "-c",
                        "ulimit -v " + std::to_string(m_memoryLimitKiB) + " && exec \"$0\" \"$@\"",
                        SPLICER_CLI};
        }
        for (const std::string& arg : args) expanded.push_back(Expand(arg));
        std::vector<char*> argv;
        for (std::string& arg : expanded) argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipeEnds[2] = {-1, -1};
        if (input) {
            EXPECT_EQ(pipe(pipeEnds), 0);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
            posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, expanded[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (input) {
            close(pipeEnds[0]);
            for (size_t done = 0; spawned == 0 && done < input->size();) {
                const ssize_t n = write(pipeEnds[1], input->data() + done, input->size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            close(pipeEnds[1]);
        }
        EXPECT_EQ(spawned, 0) << "cannot start " << SPLICER_CLI;
        if (spawned != 0) return result;
        int wait = 0;
        waitpid(pid, &wait, 0);
        if (WIFEXITED(wait)) result.status = WEXITSTATUS(wait);
        if (stdoutPath.empty()) {
            result.out = ReadBytes(outPath);
            std::filesystem::remove(outPath);
        }
        result.err = ReadBytes(errPath);
        std::filesystem::remove(errPath);
        return result;
    }

    // The address space of the tool's later runs, in KiB; 0 for no limit.
    size_t m_memoryLimitKiB = 0;

private:
    std::filesystem::path m_dir;
};

// Expects the two record lists to hold equal records in the same order, with equal isCData.
inline void ExpectSameRecords(const std::vector<ZobexSubEx>& actual,
                              const std::vector<ZobexSubEx>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_TRUE(actual[i] == expected[i])
            << CString(actual[i].playTime).ToUtf8() << " " << actual[i].message.ToUtf8();
        EXPECT_EQ(actual[i].isCData, expected[i].isCData);
    }
}
