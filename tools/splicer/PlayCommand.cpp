// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "messages/DataFolder.h"
#include "messages/SystemErrorText.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/CommentFilesBeside.h"

namespace {

// Where the mpv script is installed, under share.
constexpr char kScript[] = "commenttools/mpv/commenttools.lua";

// The texts the script shows, by the keys it asks for.
struct ScriptText {
    const char* key;
    const char* text;
};
const ScriptText kScriptTexts[] = {
    {"title", N_("弹幕")},
    {"shown", N_("显示弹幕")},
    {"hidden", N_("隐藏弹幕")},
    // Lua's string.format fills in the offset in seconds.
    {"offset", N_("弹幕偏移 %+.1f 秒")},
    {"reloading", N_("重新读入弹幕")},
    {"failed", N_("无法显示弹幕：%s")},
};

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : "splicer";
}

// The comment files of the video: those named after it, else those found beside it.
std::vector<std::string> CommentFiles(const CommandLine& line) {
    std::vector<std::string> files;
    for (size_t i = 1; i < line.operands.size(); ++i)
        files.push_back(PathToSystem(line.operands[i]));
    return files.size() > 0 ? files : CommentFilesBeside(PathToSystem(line.operands[0]));
}

int PrintScriptSetup(const CommandLine& line, Console& console) {
    std::string text;
    for (const ScriptText& row : kScriptTexts)
        text += std::string(row.key) + "=" + TrUtf8(row.text) + "\n";
    for (const std::string& file : CommentFiles(line)) text += "file=" + file + "\n";
    console.WriteResults(text);
    return kExitSuccess;
}

}  // namespace

int RunPlay(const CommandLine& line, Console& console) {
    if (line.scriptSetup) return PrintScriptSetup(line, console);
    const std::string script = FindSharedData(kScript);
    if (script.empty()) {
        console.Error(CString::FromUtf8(
            TrFormat("找不到 mpv 脚本 share/%s：splicer 的安装不完整", {kScript})));
        return kExitFileError;
    }
    std::vector<std::string> args = {
        "mpv", "--script=" + script,
        "--script-opts-append=commenttools-splicer=" + ExecutablePath()};
    int number = 0;
    for (size_t i = 1; i < line.operands.size(); ++i)
        args.push_back("--script-opts-append=commenttools-file-" + std::to_string(++number) + "=" +
                       PathToSystem(line.operands[i]));
    number = 0;
    for (const std::string& arg : line.passOn)
        args.push_back("--script-opts-append=commenttools-arg-" + std::to_string(++number) + "=" +
                       arg);
    args.push_back("--");
    args.push_back(PathToSystem(line.operands[0]));

    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execvp("mpv", argv.data());
    if (errno == ENOENT)
        console.Error(
            Tr(u"找不到播放器 mpv：请先安装它（Debian 和 Ubuntu 上：sudo apt install mpv）"));
    else
        console.Error(Tr(u"无法启动 mpv：") + SystemErrorText(errno));
    return kExitFileError;
}
