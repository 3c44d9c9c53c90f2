// SPDX-License-Identifier: MIT
// The files at their fixed place, the folder of the running program: "zobex.conf" and
// "CurrentConfig.cfg". The tests take a lock on that folder so that test processes running at
// the same time do not write over each other's files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "tests/tunecraft/MemberTable.h"
#include "tests/tunecraft/TestFiles.h"
#include "tunecraft/Tunecraft.h"

namespace {

const std::string kTextFile = std::string(TEST_BINARY_DIR) + "zobex.conf";
const std::string kXmlFile = std::string(TEST_BINARY_DIR) + "CurrentConfig.cfg";

class TunecraftFixedPlace : public testing::Test {
protected:
    void SetUp() override {
        m_lock = open((std::string(TEST_BINARY_DIR) + "tunecraft_tests.lock").c_str(),
                      O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        ASSERT_GE(m_lock, 0);
        ASSERT_EQ(flock(m_lock, LOCK_EX), 0);
        RemoveFiles();
    }
    void TearDown() override {
        RemoveFiles();
        if (m_lock >= 0) close(m_lock);
    }
    static void RemoveFiles() {
        std::remove(kTextFile.c_str());
        std::remove(kXmlFile.c_str());
    }
    // The names in the program's folder that start with the file name, hidden ones included.
    static std::vector<std::string> NamesLike(const std::string& name) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(TEST_BINARY_DIR)) {
            const std::string found = entry.path().filename().string();
            if (found.find(name) != std::string::npos) names.push_back(found);
        }
        return names;
    }

private:
    int m_lock = -1;
};

// The lines of a UTF-16 little-endian file after its byte-order mark, split at line feeds;
// the text after the last line feed is the last entry.
std::vector<std::u16string> Utf16Lines(const std::string& bytes) {
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
    std::vector<std::u16string> lines(1);
    for (char16_t unit : text) {
        if (unit == u'\n')
            lines.emplace_back();
        else
            lines.back() += unit;
    }
    return lines;
}

CTunecraft Written() {
    CTunecraft config(nullptr);
    SetDistinctValues(config, 3);
    config.m_ServerIP = u"192.168.1.2";
    config.m_FontName = u"微软雅黑";
    config.m_StartFromWidthRate = 0.1234567;
    config.m_SavePaths = {u"/first/", u"/second/"};
    config.m_DefaultSavePathIndex = 1;
    config.m_ColumnWidths = {1, 2, 3, 4, 5, 6, 7, 8};
    return config;
}

TEST_F(TunecraftFixedPlace, TextFileWrittenAndReadBack) {
    Written().WriteConfigure();
    const std::string bytes = ReadBytes(kTextFile);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::vector<std::u16string> lines = Utf16Lines(bytes);
    ASSERT_EQ(lines.size(), 39u) << "38 lines, each ending in a line feed";
    EXPECT_EQ(lines[0], u"1.41");
    EXPECT_EQ(lines[9], u"6");
    EXPECT_EQ(lines[18], u"微软雅黑");
    EXPECT_EQ(lines[33], u"0.123457");
    EXPECT_EQ(lines[38], u"");
    for (const std::u16string& line : lines) EXPECT_EQ(line.find(u'\r'), std::u16string::npos);

    CTunecraft read(nullptr);
    read.m_ColumnWidths[6] = 60;
    read.m_ColumnWidths[7] = 70;
    ASSERT_EQ(read.ReadConfigure(Wide(kTextFile)), 0);

    // Everything the file carries comes back; the rest keeps the reading object's values.
    CTunecraft expected = Written();
    expected.m_StartFromWidthRate = 0.123457;
    expected.m_SavePaths = {u"/first/"};
    expected.m_DefaultSavePathIndex = 0;
    expected.m_ColumnWidths = {1, 2, 3, 4, 5, 6, 60, 70};
    const CTunecraft defaults(nullptr);
    expected.m_TrimEndHalfBlank = defaults.m_TrimEndHalfBlank;
    expected.m_IsAutoRepair = defaults.m_IsAutoRepair;
    expected.m_IsCutH263 = defaults.m_IsCutH263;
    expected.m_IsCutFrontBlack = defaults.m_IsCutFrontBlack;
    EXPECT_EQ(Dump(read), Dump(expected));
}

TEST_F(TunecraftFixedPlace, TextFileWithFewColumnsOrNoFolderKeepsItsLines) {
    CTunecraft config(nullptr);
    config.m_SavePaths.clear();
    config.m_ColumnWidths = {7, 8};
    config.m_ColumnNames = {u"a", u"b"};
    config.WriteConfigure();
    const std::vector<std::u16string> lines = Utf16Lines(ReadBytes(kTextFile));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[2], u"");
    EXPECT_EQ(std::vector<std::u16string>(lines.begin() + 10, lines.begin() + 16),
              (std::vector<std::u16string>{u"7", u"8", u"150", u"500", u"100", u"100"}));
}

// A text the file cannot hold on its line (a line break would shift every later line, a NUL
// would cut it on reading) is refused with -1, and the file stays as it was.
TEST_F(TunecraftFixedPlace, TextWithALineBreakOrNulIsRefused) {
    ASSERT_EQ(Written().WriteConfigure(), 0);
    const std::string before = ReadBytes(kTextFile);
    const struct {
        CString CTunecraft::*member;
        std::u16string text;
    } cases[] = {
        {&CTunecraft::m_ServerIP, u"a\nb"},
        {&CTunecraft::m_FontName, u"x\ry"},
        {&CTunecraft::m_FontName, std::u16string(u"x\0y", 3)},
    };
    for (const auto& c : cases) {
        CTunecraft config = Written();
        config.*c.member = CString(c.text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(config.WriteConfigure(), -1);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("80070057"), std::string::npos);
        EXPECT_EQ(ReadBytes(kTextFile), before);
    }
    CTunecraft config = Written();
    config.m_SavePaths = {u"/p\r\nq/"};
    EXPECT_EQ(config.WriteConfigure(), -1);
    EXPECT_EQ(ReadBytes(kTextFile), before);
}

TEST_F(TunecraftFixedPlace, FailedTextWriteLeavesTheOldFileByteForByte) {
    CTunecraft(nullptr).WriteConfigure();
    const std::string before = ReadBytes(kTextFile);
    ASSERT_FALSE(before.empty());

    // A child whose files may not grow beyond 64 bytes: the write fails part way.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            Written().WriteConfigure();
        } catch (const CFileException& error) {
            const std::string message = error.what();
            const bool clear = message.find("zobex.conf") != std::string::npos &&
                               message.find(std::strerror(EFBIG)) != std::string::npos &&
                               error.m_lOsError == EFBIG;
            _exit(clear ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no exception, 2: the message lacks file or cause";
    EXPECT_EQ(ReadBytes(kTextFile), before);
    EXPECT_EQ(NamesLike("zobex.conf"), std::vector<std::string>{"zobex.conf"});
}

TEST_F(TunecraftFixedPlace, TextFileThatCannotBeCreatedIsSkippedSilently) {
    ASSERT_TRUE(std::filesystem::create_directory(kTextFile));
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(Written().WriteConfigure());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(std::filesystem::is_directory(kTextFile));
    EXPECT_EQ(NamesLike("zobex.conf"), std::vector<std::string>{"zobex.conf"});
}

TEST_F(TunecraftFixedPlace, XmlFileWrittenAndReadBack) {
    CTunecraft written = Written();
    written.WriteConfigureXml();
    ASSERT_TRUE(std::filesystem::exists(kXmlFile));

    CTunecraft read(nullptr);
    ASSERT_EQ(read.ReadConfigureXml(), 0);
    CTunecraft expected = Written();
    expected.m_StartFromWidthRate = 0.123457;
    EXPECT_EQ(Dump(read), Dump(expected));
}

// Each file written through a link that points to where no file is yet: the link stays, the
// file it names is created and reads back.
TEST_F(TunecraftFixedPlace, DanglingLinksAreWrittenThroughAndKept) {
    ScratchFolder scratch;
    const struct {
        const char* name;
        std::string link;
        std::function<void(CTunecraft&)> write;
        std::function<int(CTunecraft&)> read;
    } cases[] = {
        {"text file", kTextFile, [](CTunecraft& c) { c.WriteConfigure(); },
         [](CTunecraft& c) { return c.ReadConfigure(Wide(kTextFile)); }},
        {"XML file", kXmlFile, [](CTunecraft& c) { c.WriteConfigureXml(); },
         [](CTunecraft& c) { return c.ReadConfigureXml(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string real = scratch.File(std::string(c.name) + ".real");
        std::filesystem::create_symlink(real, c.link);
        CTunecraft written = Written();
        c.write(written);
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        EXPECT_TRUE(std::filesystem::is_regular_file(real));
        CTunecraft read(nullptr);
        EXPECT_EQ(c.read(read), 0);
        EXPECT_EQ(read.m_ServerIP, written.m_ServerIP);
        EXPECT_EQ(read.m_FontName, written.m_FontName);
    }
}

TEST_F(TunecraftFixedPlace, MissingXmlFileIsReported) {
    CTunecraft config(nullptr);
    EXPECT_EQ(config.ReadConfigureXml(), -1);
}

}  // namespace
