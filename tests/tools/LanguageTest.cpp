// SPDX-License-Identifier: MIT
// The tool speaks the language of the environment's locale: English under an English
// locale, Chinese under a Chinese one, and its texts as written under C or any other. The
// locales need not be installed.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "tests/tools/ToolTest.h"

namespace {

// Sets the locale variables of this process (which the tool inherits) for one case, and
// puts back what was there before.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* before = std::getenv(name);
            m_saved[name] = before ? std::optional<std::string>(before) : std::nullopt;
            auto it = values.find(name);
            if (it == values.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

bool HasChinese(const std::string& utf8) {
    // Every CJK ideograph of the basic block starts with a lead byte from E4 to E9.
    for (unsigned char c : utf8)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

struct LanguageCase {
    const char* name;
    std::map<std::string, std::string> environment;
    // The start of the help, of the error for an unknown command and of info's first line.
    const char* help;
    const char* unknownCommand;
    const char* infoFirstLine;
    bool english;
};

const LanguageCase kCases[] = {
    {"English locale",
     {{"LANG", "en_US.UTF-8"}},
     "Usage: splicer [OPTIONS] COMMAND ARGUMENTS...\n\nA command-line tool",
     "splicer: unknown command “frob” (see splicer --help for usage)\n",
     "File: ",
     true},
    {"Chinese locale",
     {{"LANG", "zh_CN.UTF-8"}},
     "用法：splicer [选项] 命令 参数...\n\n弹幕文件",
     "splicer: 未知的命令“frob”（splicer --help 查看用法）\n",
     "文件：",
     false},
    {"C locale: as written",
     {{"LANG", "C"}},
     "用法：splicer [选项] 命令 参数...\n\n弹幕文件",
     "splicer: 未知的命令“frob”（splicer --help 查看用法）\n",
     "文件：",
     false},
    {"other language: as written",
     {{"LANG", "fr_FR.UTF-8"}},
     "用法：splicer [选项] 命令 参数...\n\n弹幕文件",
     "splicer: 未知的命令“frob”（splicer --help 查看用法）\n",
     "文件：",
     false},
    {"LANGUAGE over LANG",
     {{"LANGUAGE", "en"}, {"LANG", "zh_CN.UTF-8"}},
     "Usage: splicer [OPTIONS] COMMAND ARGUMENTS...\n\nA command-line tool",
     "splicer: unknown command “frob” (see splicer --help for usage)\n",
     "File: ",
     true},
    {"LC_ALL C over LANGUAGE and LANG",
     {{"LANGUAGE", "en"}, {"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}},
     "用法：splicer [选项] 命令 参数...\n\n弹幕文件",
     "splicer: 未知的命令“frob”（splicer --help 查看用法）\n",
     "文件：",
     false},
};

class LanguageTest : public ToolTest {};

TEST_F(LanguageTest, HelpMessagesAndResultsFollowTheLocale) {
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const LocaleEnvironment environment(c.environment);

        const ToolResult help = Run({"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(c.help, 0), 0u) << help.out;

        const ToolResult unknown = Run({"frob"});
        EXPECT_EQ(unknown.status, 2);
        EXPECT_EQ(unknown.err, c.unknownCommand);

        const ToolResult info = Run({"info", "{data}/site_five.xml"});
        EXPECT_EQ(info.status, 0);
        EXPECT_EQ(info.out.rfind(c.infoFirstLine, 0), 0u) << info.out;

        if (c.english) {
            // Every text is English: no Chinese in any help, nor in info's labels.
            for (const char* command : {"", "info", "convert", "merge", "filter", "shift", "ass"}) {
                SCOPED_TRACE(command);
                const ToolResult text = *command ? Run({command, "--help"}) : help;
                EXPECT_FALSE(HasChinese(text.out)) << text.out;
            }
            EXPECT_FALSE(HasChinese(info.out)) << info.out;
        }
    }
}

// The document's messages come through the same catalogue.
TEST_F(LanguageTest, FileMessagesFollowTheLocale) {
    const struct {
        const char* language;
        const char* message;
    } cases[] = {
        {"en_US.UTF-8", "splicer: Cannot read the file “"},
        {"zh_CN.UTF-8", "splicer: 无法读取文件“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const LocaleEnvironment environment(
            std::map<std::string, std::string>{{"LANG", c.language}});
        const ToolResult result = Run({"convert", "{data}/ttml_root.xml", "-o", "{tmp}/out.xml"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
    }
}

}  // namespace
