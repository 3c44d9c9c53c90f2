// SPDX-License-Identifier: MIT
#include "tools/splicer/SettingsFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/FileStream.h"
#include "messages/SystemErrorText.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"
#include "platform/XmlSetup.h"
#include "subtitles/SubtitleOptions.h"
#include "tunecraft/Tunecraft.h"

namespace {

// A descriptor closed with the object.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

// True when bytes start, after byte-order marks, NULs of UTF-16 and blanks, with "<".
bool LooksLikeXml(std::string_view bytes) {
    for (const char byte : bytes.substr(0, 256)) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (c == '<') return true;
        if (c == 0 || c == 0xEF || c == 0xBB || c == 0xBF || c == 0xFF || c == 0xFE || c == ' ' ||
            c == '\t' || c == '\r' || c == '\n')
            continue;
        return false;
    }
    return false;
}

// Reads the whole file at path, at most limit bytes (one more tells that it is larger). 0, or
// the system error.
int ReadWhole(const CString& path, size_t limit, std::string& bytes) {
    Descriptor file;
    file.fd = open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return errno;
    char buffer[65536];
    while (bytes.size() <= limit) {
        const ssize_t count = read(file.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return 0;
}

// True when an element of the XML file at path is named after a subtitle setting's key.
bool HasSettingElement(const CString& path) {
    CComPtr<FileStream> stream;
    if (FAILED(FileStream::OpenForRead(path, &stream))) return false;
    CComPtr<IUnknown> input;
    CComPtr<IXmlReader> reader;
    if (FAILED(SetUpXmlReader(stream.Get(), TraceEnd::None, reader, input))) return false;
    XmlNodeType type;
    while (reader->Read(&type) == S_OK) {
        if (type != XmlNodeType_Element) continue;
        const char16_t* name = nullptr;
        if (FAILED(reader->GetLocalName(&name, nullptr))) return false;
        for (const SubtitleOption& option : SubtitleOptionTable())
            if (option.tunecraftKey && std::u16string_view(name) == option.tunecraftKey)
                return true;
    }
    return false;
}

}  // namespace

bool ReadSettingsFile(const CString& path, SubtitleSettings& settings, Console& console) {
    const CString file =
        CString::FromUtf8(TrFormat("无法读取配置文件“%s”：", {PathForDisplay(path).ToUtf8()}));
    std::string bytes;
    const int error = ReadWhole(path, kLargestSettingsFile, bytes);
    if (error == ENOENT || error == EACCES) {
        console.Error(file + Tr(u"文件打不开"));
        return false;
    }
    if (error != 0) {
        console.Error(file + SystemErrorText(error));
        return false;
    }
    if (bytes.size() > kLargestSettingsFile) {
        console.Error(file + Tr(u"大于 16 MB，不会是配置文件"));
        return false;
    }
    // The configuration library reads by name: what was read goes to an unnamed file in
    // memory, so a pipe is read only once.
    Descriptor memory;
    memory.fd = memfd_create("settings", MFD_CLOEXEC);
    if (memory.fd < 0 ||
        write(memory.fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        console.Error(file + SystemErrorText(errno));
        return false;
    }
    const CString copy = CString::FromUtf8("/proc/self/fd/" + std::to_string(memory.fd));

    CTunecraft config(nullptr);
    const bool xml = LooksLikeXml(bytes);
    int result = -1;
    try {
        if (!xml)
            result = config.ReadConfigure(copy);
        else if (HasSettingElement(copy))
            result = config.ReadConfigureXml(copy);
    } catch (const CFileException& failure) {
        console.Error(file + SystemErrorText(failure.m_lOsError));
        return false;
    }
    if (result != 0) {
        // clang-format off
        console.Error(file + (xml ? Tr(u"不是 CurrentConfig.cfg 那样的 XML 配置文件（须有字幕设置，版本须为 1.41）")
                                  : Tr(u"不是 zobex.conf 那样的配置文件（第一行须为 1.41）")));
        // clang-format on
        return false;
    }
    std::vector<OptionProblem> problems;
    settings = SettingsFromTunecraft(config, &problems);
    if (problems.empty()) return true;
    CString reasons;
    for (const OptionProblem& problem : problems)
        reasons += (reasons.IsEmpty() ? CString() : CString(u"；")) + DescribeProblem(problem);
    console.Error(CString::FromUtf8(
                      TrFormat("配置文件“%s”中的值超出范围：", {PathForDisplay(path).ToUtf8()})) +
                  reasons);
    return false;
}
