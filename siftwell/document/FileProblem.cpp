// SPDX-License-Identifier: MIT
#include "document/FileProblem.h"

#include <cerrno>
#include <cstdint>

#include "document/DocWindow.h"
#include "messages/PathText.h"
#include "messages/SystemErrorText.h"
#include "messages/Translate.h"
#include "platform/HResult.h"
#include "splicer/SplicerFormats.h"

namespace {

// Where the reading stopped, or the empty text when the reader did not say.
CString Position(const SplicerReadResult& read) {
    CString text;
    if (read.line > 0) text.Format(Tr(u"第 %u 行第 %u 列").GetString(), read.line, read.column);
    return text;
}

// The byte offset where a protobuf or JSON read stopped, in words.
CString Offset(const SplicerReadResult& read) {
    CString text;
    text.Format(Tr(u"第 %llu 字节").GetString(), static_cast<unsigned long long>(read.offset));
    return text;
}

// Why the reader stopped, in words.
CString ReadFailureReason(const SplicerReadResult& read) {
    int error = 0;
    if (SystemErrorOfResult(read.status, error)) return SystemErrorText(error);
    if (read.status == SPLICER_E_BROKENPROTOBUF)
        return Tr(u"protobuf 数据损坏，中断于") + Offset(read);
    CString reason;
    if (read.status == XML_E_DTDPROHIBITED)
        reason = Tr(u"文件含有文档类型声明");
    else if (read.status == SPLICER_E_BROKENJSON)
        reason = Tr(u"JSON 格式错误");
    else
        reason = Tr(u"XML 格式错误");
    const CString where = Position(read);
    if (!where.IsEmpty()) reason += Tr(u"，中断于") + where;
    return reason;
}

// The formats the readers know, as a list for a message.
CString KnownFormats() {
    CString list;
    for (const SplicerFormatRow& row : SplicerFormats()) {
        if (!list.IsEmpty()) list += Tr(u"、");
        list += CString::FromUtf8(TrUtf8(row.infoName));
    }
    return Tr(u"能读的格式有：") + list + Tr(u"。");
}

// Why a write failed, in words: the system's text for a system error, else the writer's.
CString WriteFailureReason(const SplicerWriteResult& write) {
    const long status = write.status;
    int error = 0;
    if (status == XML_E_INVALIDCHAR) return Tr(u"有弹幕含有 XML 文件无法保存的字符");
    // Creating the new file beside the target finds no folder to put it in.
    if (write.step == SplicerWriteResult::Creating && status == HResultFromSystemError(ENOENT))
        return Tr(u"文件所在的文件夹不存在");
    if (SystemErrorOfResult(status, error)) return SystemErrorText(error);
    CString reason;
    reason.Format(Tr(u"XML 写入出错（错误码 %08lX）").GetString(),
                  static_cast<std::uint32_t>(status));
    return reason;
}

// The step of the save that failed, in words.
CString WriteStep(SplicerWriteResult::Step step) {
    switch (step) {
        case SplicerWriteResult::Creating:
            return Tr(u"建立新文件时出错");
        case SplicerWriteResult::Replacing:
            return Tr(u"用新文件替换原文件时出错");
        default:
            return Tr(u"写入时出错");
    }
}

}  // namespace

bool LoadCancelled(const LoadOutcome& outcome) {
    return outcome.read.status == SPLICER_E_CANCELLED;
}

bool LoadFailed(const LoadOutcome& outcome) {
    const SplicerReadResult& read = outcome.read;
    return read.notOpened || LoadCancelled(outcome) || outcome.format == SplicerFormat::Unknown ||
           read.status == XML_E_ENCODING || read.status == E_OUTOFMEMORY ||
           (outcome.count == 0 && read.status != 0);
}

FileProblem DescribeLoadProblem(const CString& path, const LoadOutcome& outcome) {
    const SplicerReadResult& read = outcome.read;
    int error = 0;
    FileProblem problem;
    if (LoadCancelled(outcome)) return problem;
    problem.icon = MB_ICONERROR;
    // Of several files read as one, the one the reading stopped in.
    const CString& file = read.file.IsEmpty() ? path : read.file;
    const CString cannotRead = Tr(u"无法读取文件") + QuotedPath(file) + Tr(u"：");
    if (read.notOpened) {
        const CString reason = SystemErrorOfResult(read.status, error) ? SystemErrorText(error)
                                                                       : ReadFailureReason(read);
        problem.text = Tr(u"无法打开文件") + QuotedPath(file) + Tr(u"：") + reason;
    } else if (read.status == E_OUTOFMEMORY) {
        // The comments read before are no file broken off: the file is whole, memory is not.
        problem.text = cannotRead + Tr(u"内存不足");
    } else if (read.status == SPLICER_E_EMPTYFILE) {
        problem.text = cannotRead + Tr(u"文件是空的（0 字节）。");
    } else if (read.status == SPLICER_E_UNKNOWNROOT) {
        problem.text = cannotRead + Tr(u"根元素是“") + read.root +
                       Tr(u"”，这不是已知格式的弹幕文件。") + KnownFormats();
    } else if (read.status == SPLICER_E_UNKNOWNFORMAT) {
        problem.text = cannotRead + Tr(u"这不是已知格式的弹幕文件。") + KnownFormats();
    } else if (read.status == SPLICER_E_NOTSEGMENTS) {
        problem.text =
            cannotRead +
            Tr(u"一起读入的几个文件必须都是 protobuf 分段，这个文件（或文件夹里）不是。");
    } else if (read.status == XML_E_ENCODING) {
        CString where = Position(read);
        if (!where.IsEmpty()) where = Tr(u"（") + where + Tr(u"）");
        problem.text = cannotRead + Tr(u"文件不是 UTF-8 编码") + where +
                       Tr(u"，也没有声明可以转换的其他编码。");
    } else if (outcome.count == 0 && read.status != 0) {
        problem.text =
            cannotRead + Tr(u"这不是有效的弹幕文件（") + ReadFailureReason(read) + Tr(u"）。");
    } else if (outcome.count == 0) {
        problem.text = Tr(u"文件") + QuotedPath(path) + Tr(u"中没有读到任何弹幕：文件里没有弹幕。");
        problem.icon = MB_ICONWARNING;
    } else if (read.status != 0) {
        CString count;
        count.Format(u"%i", outcome.count);
        problem.text = Tr(u"文件") + QuotedPath(path) + Tr(u"没有读完（") +
                       ReadFailureReason(read) + Tr(u"）。只载入了此前的 ") + count +
                       Tr(u" 条弹幕；现在保存会丢掉文件其余的内容。");
        problem.icon = MB_ICONWARNING;
    }
    if (problem.text.IsEmpty()) problem.icon = 0;
    return problem;
}

FileProblem DescribeSaveFailure(const CString& path, const SplicerWriteResult& write) {
    CString text = Tr(u"无法保存文件") + QuotedPath(path) + Tr(u"：") + WriteFailureReason(write) +
                   Tr(u"（") + WriteStep(write.step) + Tr(u"）");
    text += KeptCopiesText(write.completeCopy, write.oldCopy);
    return {text, MB_ICONERROR};
}
