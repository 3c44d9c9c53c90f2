#include "document/FileProblem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "document/DocWindow.h"
#include "platform/HResult.h"

namespace {

// The system's text for a system error number.
CString SystemErrorText(int error) { return CString::FromUtf8(std::strerror(error)); }

// True when status is a system error in result-code form; error receives its number.
bool IsSystemError(long status, int& error) {
    const auto code = static_cast<std::uint32_t>(status);
    if ((code & 0xFFFF0000u) != 0x80070000u) return false;
    error = static_cast<int>(code & 0xFFFFu);
    return true;
}

// Where the reading stopped, or the empty text when the reader did not say.
CString Position(const SplicerReadResult& read) {
    CString text;
    if (read.line > 0) text.Format(u"第 %u 行第 %u 列", read.line, read.column);
    return text;
}

// Why the XML reader stopped, in words.
CString ReadFailureReason(const SplicerReadResult& read) {
    int error = 0;
    if (IsSystemError(read.status, error)) return SystemErrorText(error);
    CString reason;
    if (read.status == XML_E_DTDPROHIBITED)
        reason = u"文件含有文档类型声明";
    else if (read.status == XML_E_ENCODING)
        reason = u"文件不是 UTF-8 编码";
    else
        reason = u"XML 格式错误";
    const CString where = Position(read);
    if (!where.IsEmpty()) reason += CString(u"，中断于") + where;
    return reason;
}

CString Quoted(const CString& path) { return CString(u"“") + path + CString(u"”"); }

// The system error that keeps a file from being created at target: EISDIR for a folder, the
// error of creating a scratch file in the target's folder, ENOSPC for a full disk; 0 when
// none is found.
int ProbeWriteError(const std::string& target) {
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string scratch = folder + "/.siftwell-probe-XXXXXX";
    const int fd = mkstemp(scratch.data());
    if (fd < 0) return errno;
    close(fd);
    unlink(scratch.c_str());
    struct statvfs space {};
    if (statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return ENOSPC;
    return 0;
}

}  // namespace

FileProblem DescribeLoadProblem(const CString& path, const LoadOutcome& outcome) {
    const SplicerReadResult& read = outcome.read;
    int error = 0;
    FileProblem problem;
    if (read.notOpened) {
        const CString reason =
            IsSystemError(read.status, error) ? SystemErrorText(error) : ReadFailureReason(read);
        problem.text = CString(u"无法打开文件") + Quoted(path) + CString(u"：") + reason;
        problem.icon = MB_ICONERROR;
    } else if (outcome.count == 0 && read.status != 0) {
        problem.text = CString(u"无法读取文件") + Quoted(path) +
                       CString(u"：这不是有效的弹幕文件（") + ReadFailureReason(read) +
                       CString(u"）。");
        problem.icon = MB_ICONERROR;
    } else if (outcome.count == 0) {
        problem.text = CString(u"文件") + Quoted(path) +
                       CString(u"中没有读到任何弹幕：这不是弹幕文件，或者文件里没有弹幕。");
        problem.icon = MB_ICONWARNING;
    } else if (read.status != 0) {
        CString count;
        count.Format(u"%i", outcome.count);
        problem.text = CString(u"文件") + Quoted(path) + CString(u"没有读完（") +
                       ReadFailureReason(read) + CString(u"）。只载入了此前的 ") + count +
                       CString(u" 条弹幕；现在保存会丢掉文件其余的内容。");
        problem.icon = MB_ICONWARNING;
    }
    return problem;
}

FileProblem DescribeSaveFailure(const CString& path) {
    const int error = ProbeWriteError(path.ToUtf8());
    const CString reason = error != 0 ? SystemErrorText(error) : CString(u"写入文件时出错");
    return {CString(u"无法保存文件") + Quoted(path) + CString(u"：") + reason, MB_ICONERROR};
}
