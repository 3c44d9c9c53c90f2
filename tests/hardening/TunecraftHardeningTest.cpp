// SPDX-License-Identifier: MIT
// The configuration library against faults of the file system and hostile configuration files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "tests/hardening/Hardening.h"
#include "tunecraft/Tunecraft.h"

namespace {

using namespace hardening;

class TunecraftHardening : public ::testing::Test {
protected:
    void SetUp() override {
        SetTraceEnabled(false);
        // 8-bit files are read as UTF-8, so that invalid sequences are well defined.
        setenv("TUNECRAFT_ANSI_CODEPAGE", "UTF-8", 1);
    }
    void TearDown() override {
        unsetenv("TUNECRAFT_ANSI_CODEPAGE");
        SetTraceEnabled(true);
    }
};

// A save of the XML file of a configuration with count save folders of length characters.
SaveFunction SaveOf(size_t count, size_t length) {
    auto config = std::make_shared<CTunecraft>(nullptr);
    const CString folder(std::u16string(length, u'f'));
    for (size_t i = 0; i < count; ++i) config->AddSaveDir(folder);
    return [config](const CString& path) { return config->WriteConfigureXml(path); };
}

TEST_F(TunecraftHardening, WriteFaultsLeaveEverythingAsItWas) {
    // About 150 KiB, past the file-size limit of the child.
    ExpectFaultsChangeNothing(CommonWriteFaults(), SaveOf(1000, 100));
}

TEST_F(TunecraftHardening, WritesThatPermissionsForbidLeaveEverythingAsItWas) {
    ExpectFaultsChangeNothing(PermissionWriteFaults(), SaveOf(3, 10));
}

TEST_F(TunecraftHardening, StoppedSaveLeavesTheOldFileWholeAndNoNewFile) {
    // About 50 MB.
    for (const int signal : {SIGKILL, SIGQUIT, SIGINT, SIGTERM, SIGHUP})
        ExpectStoppedSaveKeepsOldFile(SaveOf(200000, 200), signal);
}

TEST_F(TunecraftHardening, LinksAreWrittenThroughAndKept) { ExpectLinksKept(SaveOf(3, 10)); }

TEST_F(TunecraftHardening, FifoIsWrittenInPlace) { ExpectFifoWrittenInPlace(SaveOf(3, 10)); }

// A text as the tables show it: a long one by its length only.
std::string Shown(const CString& text) {
    return text.GetLength() < 100 ? text.ToUtf8()
                                  : "<" + std::to_string(text.GetLength()) + " characters>";
}

// What a read left in the two texts that the tables look at.
struct Outcome {
    int result;
    std::string server;
    std::string font;
    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << "{" << o.result << ", " << o.server << ", " << o.font << "}";
    }
};

struct HostileConfig {
    const char* name;
    std::function<std::string()> bytes;
    Outcome expected;
};

// Reads each file into a configuration whose server address and font name were changed
// before, and compares the result and the two texts.
void ExpectOutcomes(const std::vector<HostileConfig>& cases,
                    const std::function<int(CTunecraft&, const CString&)>& read) {
    for (const HostileConfig& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder folder;
        const CString path = CString::FromUtf8(Place(folder, each.bytes()));
        CTunecraft config(nullptr);
        config.m_ServerIP = u"before";
        config.m_FontName = u"before";
        const int result = read(config, path);
        EXPECT_EQ((Outcome{result, Shown(config.m_ServerIP), Shown(config.m_FontName)}),
                  each.expected);
    }
}

// The XML reader ends at the fault with what came before it applied and the rest at its
// defaults (result 0), never expands an entity, and takes time and memory in proportion to
// the file.
TEST_F(TunecraftHardening, HostileXmlFilesReadWhatComesBeforeTheFault) {
    const CTunecraft defaults(nullptr);
    const std::string server = defaults.m_ServerIP.ToUtf8();
    const std::string font = defaults.m_FontName.ToUtf8();
    const auto file = [](const std::string& download, const std::string& translation,
                         const std::string& prolog = "") {
        return prolog + "<Configuration><Version>1.41</Version><Download>" + download +
               "</Download><Translation>" + translation + "</Translation></Configuration>";
    };
    const std::string ip = "<ServerIP>10.0.0.1</ServerIP>";
    const std::string arial = "<FontName>Arial</FontName>";
    constexpr size_t kBig = 50'000'000;

    ExpectOutcomes(
        {
            {"empty file", [] { return std::string(); }, {0, server, font}},
            {"byte-order mark alone",
             [] { return std::string("\xEF\xBB\xBF"); },
             {0, server, font}},
            {"UTF-16 file", [&] { return Utf16(file(ip, arial)); }, {0, server, font}},
            {"invalid UTF-8 between the groups",
             [&] { return file(ip + "\xC3\x28", arial); },
             {0, "10.0.0.1", font}},
            {"NUL byte between the groups",
             [&] { return file(ip + std::string(1, '\0'), arial); },
             {0, "10.0.0.1", font}},
            {"nested entities",
             [&] {
                 return file(ip, "<FontName>&lol9;</FontName>", NestedEntities("Configuration"));
             },
             {0, server, font}},
            {"external entity",
             [&] {
                 return file(ip, "<FontName>&ext;</FontName>", ExternalEntity("Configuration"));
             },
             {0, server, font}},
            {"100,000 nested elements",
             [&] { return file(Repeat("<x>", 100'000) + ip + Repeat("</x>", 100'000), arial); },
             {0, "10.0.0.1", "Arial"}},
            {"attribute of 50 MB",
             [&] {
                 return file(
                     "<ServerIP note=\"" + std::string(kBig, 'a') + "\">10.0.0.1</ServerIP>",
                     arial);
             },
             {0, "10.0.0.1", "Arial"}},
            {"font name of 100 MB",
             [&] { return file(ip, "<FontName>" + std::string(2 * kBig, 'f') + "</FontName>"); },
             {0, "10.0.0.1", "<100000000 characters>"}},
            {"1,000,000 attributes on one element",
             [&] {
                 return file("<ServerIP" + ManyAttributes(1'000'000) + ">10.0.0.1</ServerIP>",
                             arial);
             },
             {0, "10.0.0.1", "Arial"}},
        },
        [](CTunecraft& config, const CString& path) { return config.ReadConfigureXml(path); });
}

// The plain-text reader refuses a file whose first line is not the version (-1, nothing
// changed), cuts a line at a NUL, reads a line that does not convert as empty, and reads a
// line of any length whole.
TEST_F(TunecraftHardening, HostilePlainTextFilesGiveTheirDefinedResult) {
    const std::string million(1'000'000, 'a');
    ExpectOutcomes(
        {
            {"empty file", [] { return std::string(); }, {-1, "before", "before"}},
            {"UTF-16 byte-order mark alone",
             [] { return std::string("\xFF\xFE"); },
             {-1, "before", "before"}},
            {"UTF-8 byte-order mark before the version",
             [] {
                 return std::string(
                     "\xEF\xBB\xBF"
                     "1.41\n10.0.0.1\n");
             },
             {-1, "before", "before"}},
            {"UTF-16 file", [] { return Utf16("1.41\n10.0.0.1\n"); }, {0, "10.0.0.1", "before"}},
            {"NUL inside the version line",
             [] { return std::string("1.41\0tail\n10.0.0.1\n", 19); },
             {0, "10.0.0.1", "before"}},
            {"NUL inside a UTF-16 line",
             [] { return Utf16(std::string("1.41\n10.0.0.1\0tail\n", 19)); },
             {0, "10.0.0.1", "before"}},
            {"invalid UTF-8 in the server line",
             [] { return std::string("1.41\n\xC3\x28\n"); },
             {0, "", "before"}},
            {"first line of 1,000,000 characters",
             [&] { return million + "\n1.41\n"; },
             {-1, "before", "before"}},
            {"8-bit line of 1,000,000 characters",
             [&] { return "1.41\n" + million + "\n"; },
             {0, "<1000000 characters>", "before"}},
            {"UTF-16 line of 1,000,000 characters",
             [&] { return Utf16("1.41\n" + million); },
             {0, "<1000000 characters>", "before"}},
        },
        [](CTunecraft& config, const CString& path) { return config.ReadConfigure(path); });
}

// Memory that runs out while a file is read or written is a status result (-1), never an
// exception that would end the caller; a write leaves no file behind.
TEST_F(TunecraftHardening, OutOfMemoryIsAStatusResult) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempFolder folder;
    const std::string value(12 << 20, 'a');
    WriteBytes(folder.File("big.cfg"),
               "<Configuration><Version>1.41</Version><Download><ServerIP>" + value +
                   "</ServerIP></Download></Configuration>");
    WriteBytes(folder.File("big.conf"), "1.41\n" + value + "\n");
    const CString xml = CString::FromUtf8(folder.File("big.cfg"));
    const CString text = CString::FromUtf8(folder.File("big.conf"));
    CTunecraft huge(nullptr);
    huge.m_ServerIP = CString::FromUtf8(value);
    const CString target = CString::FromUtf8(folder.File("out.cfg"));
    const auto names = folder.Names();
    constexpr size_t kRoom = 8 << 20;
    const struct {
        const char* name;
        std::function<int()> run;
    } cases[] = {
        {"XML file", [&] { return CTunecraft(nullptr).ReadConfigureXml(xml); }},
        {"plain-text file", [&] { return CTunecraft(nullptr).ReadConfigure(text); }},
        {"XML file written", [&] { return huge.WriteConfigureXml(target); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunWithMemoryLimit(kRoom, [&] { return c.run() == -1 ? 0 : 1; }), 0);
        EXPECT_EQ(folder.Names(), names);
    }
}

}  // namespace
