// SPDX-License-Identifier: MIT
#include "tools/splicer/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/DescriptorPath.h"
#include "common/TempFileRegistry.h"
#include "document/FileProblem.h"
#include "messages/SystemErrorText.h"
#include "messages/Translate.h"
#include "platform/SystemPath.h"

namespace {

constexpr char16_t kStandardOutput[] = u"-";

// A fresh folder for scratch files under TMPDIR (or /tmp), removed with its files at the end.
class ScratchFolder {
public:
    // Listed with its file in the TempFileRegistry, so that a stop signal removes both.
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/splicer-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
            m_folderSlot = TempFileRegistry::Register(m_path, true);
            m_fileSlot = TempFileRegistry::Register(File(), false);
        } else {
            m_error = errno;
        }
    }
    ~ScratchFolder() {
        if (m_path.empty()) return;
        unlink(File().c_str());
        rmdir(m_path.c_str());
        TempFileRegistry::Unregister(m_fileSlot);
        TempFileRegistry::Unregister(m_folderSlot);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The system error that kept the folder from being made; 0 when it exists.
    int Error() const { return m_error; }
    // The one scratch file's path.
    std::string File() const { return m_path + "/output.xml"; }

private:
    std::string m_path;
    int m_error = 0;
    int m_folderSlot = -1;
    int m_fileSlot = -1;
};

// Copies the file at path to the descriptor; 0, or the system error of the first failure.
int CopyFileTo(const std::string& path, int target) {
    const int source = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return errno;
    char buffer[1 << 16];
    int error = 0;
    for (;;) {
        const ssize_t got = read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        for (ssize_t sent = 0; sent < got && error == 0;) {
            const ssize_t n = write(target, buffer + sent, static_cast<size_t>(got - sent));
            if (n < 0 && errno != EINTR) error = errno;
            if (n > 0) sent += n;
        }
        if (error != 0) break;
    }
    close(source);
    return error;
}

// Writes to the descriptor fd as a stream, after the whole file was written to a scratch
// file; what names the output in messages.
bool WriteToDescriptor(Console& console, const FileWriter& write, int fd, const CString& what) {
    ScratchFolder scratch;
    if (scratch.Error() != 0) {
        console.Error(what + Tr(u"：无法建立临时文件夹（") + SystemErrorText(scratch.Error()) +
                      Tr(u"）"));
        return false;
    }
    const CString file = CString::FromUtf8(scratch.File());
    SplicerWriteResult result;
    if (write(file, result) != 0) {
        if (result.step != SplicerWriteResult::NotFailed)
            console.Error(what + Tr(u"：") + DescribeSaveFailure(file, result).text);
        return false;
    }
    std::fflush(console.Results());
    std::fflush(stderr);
    const int error = CopyFileTo(scratch.File(), fd);
    if (error != 0) {
        console.Error(what + Tr(u"：") + SystemErrorText(error));
        return false;
    }
    return true;
}

}  // namespace

bool WriteOutput(const CString& target, Console& console, const FileWriter& write) {
    console.Progress().Show(Tr(u"正在写出弹幕文件"), 0, 0);
    // "-" and the names of the process's own descriptors are streams: a file behind such a
    // name must be written at the descriptor's position, not replaced.
    const int named = target == CString(kStandardOutput) ? STDOUT_FILENO
                                                         : DescriptorNamedBy(PathToSystem(target));
    if (named >= 0) {
        // Standard output may have been moved for traces; the results stream is the one given.
        const int fd = named == STDOUT_FILENO ? fileno(console.Results()) : named;
        const CString what = named == STDOUT_FILENO
                                 ? Tr(u"无法写到标准输出")
                                 : Tr(u"无法写到“") + PathForDisplay(target) + Tr(u"”");
        return WriteToDescriptor(console, write, fd, what);
    }
    SplicerWriteResult result;
    if (write(target, result) == 0) return true;
    if (result.step != SplicerWriteResult::NotFailed)
        console.Error(DescribeSaveFailure(target, result).text);
    return false;
}
