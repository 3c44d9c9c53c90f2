// SPDX-License-Identifier: MIT
#include "tunecraft/StdioFileEx.h"

#include <errno.h>

#include <string>

#include "platform/Trace.h"
#include "tunecraft/FileException.h"
#include "tunecraft/TemplateSmartPtrArray.h"

namespace {

// The errno value inside a result code made from a system error.
int SystemError(HRESULT hr) {
    const auto code = static_cast<std::uint32_t>(hr);
    return (code & 0xFFFF0000u) == 0x80070000u ? static_cast<int>(code & 0xFFFFu) : EIO;
}

// The text of units[0, count) without its line feed and one carriage return before it, cut
// at its first NUL.
CString LineText(const char16_t* units, size_t count) {
    if (count > 0 && units[count - 1] == u'\n') --count;
    if (count > 0 && units[count - 1] == u'\r') --count;
    std::u16string_view text(units, count);
    return CString(text.substr(0, text.find(u'\0')));
}

}  // namespace

int CStdioFileEx::Open(const CString& path, unsigned openFlags) {
    m_path = path;
    m_bUtf16Text = (openFlags & modeWriteUtf16) != 0;
    m_position = 0;
    m_readAheadNext = m_readAheadEnd = 0;
    if (openFlags & (modeCreate | modeWrite)) {
        if (!m_bUtf16Text) return 0;
        m_target.emplace(path);
        if (FAILED(m_target->Open(&m_stream))) {
            m_target.reset();
            return 0;
        }
        return 1;
    }
    if (FAILED(FileStream::OpenForRead(path, &m_stream))) return 0;
    const int first = ReadByte();
    const int second = ReadByte();
    m_bUtf16Text = first == 0xFF && second == 0xFE;
    Seek(0, 0);
    return 1;
}

int CStdioFileEx::ReadString(CString& line) {
    if (m_bAtFileStart && m_position == 0 && m_bUtf16Text) {
        ReadByte();
        ReadByte();
    }
    if (!(m_bUtf16Text ? ReadWideLine(line) : ReadNarrowLine(line))) {
        line.Empty();
        return 0;
    }
    m_bAtFileStart = false;
    return 1;
}

bool CStdioFileEx::ReadWideLine(CString& line) {
    CTemplateSmartPtrArray<char16_t> buffer(m_wideLine, kLineBufferSize);
    size_t count = 0;
    for (;;) {
        const int low = ReadByte();
        const int high = low < 0 ? -1 : ReadByte();
        if (high < 0) break;  // the end, or a lone last byte that is no unit
        if (count + 1 == buffer.Size()) buffer.Reallocate(buffer.Size() * 2, count);
        const auto unit = static_cast<char16_t>(low | high << 8);
        buffer.Get()[count++] = unit;
        if (unit == u'\n') break;
    }
    if (count == 0) return false;
    line = LineText(buffer.Get(), count);
    return true;
}

bool CStdioFileEx::ReadNarrowLine(CString& line) {
    CTemplateSmartPtrArray<char> bytes(m_narrowLine, kLineBufferSize);
    size_t count = 0;
    bool ended = false;
    for (int byte; (byte = ReadByte()) >= 0;) {
        if (byte == '\n') {
            ended = true;
            break;
        }
        if (count + 1 == bytes.Size()) bytes.Reallocate(bytes.Size() * 2, count);
        bytes.Get()[count++] = static_cast<char>(byte);
    }
    if (count == 0 && !ended) return false;
    line.Empty();
    if (count == 0) return true;
    if (!m_decoder) m_decoder = std::make_unique<AnsiDecoder>();
    CTemplateSmartPtrArray<char16_t> wide(m_wideLine, kLineBufferSize);
    const long length = m_decoder->Convert(bytes.Get(), count, wide);
    if (length > 0) line = LineText(wide.Get(), static_cast<size_t>(length));
    return true;
}

void CStdioFileEx::WriteString(const CString& text) {
    std::string bytes;
    if (m_position == 0) bytes = "\xFF\xFE";
    for (const char16_t unit : text.str()) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    const char* next = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        std::uint32_t written = 0;
        const HRESULT hr = m_stream->Write(next, static_cast<std::uint32_t>(left), &written);
        if (FAILED(hr)) ThrowFileError(hr, true);
        if (written == 0) ThrowFileError(HResultFromSystemError(ENOSPC), true);
        next += written;
        left -= written;
        m_position += written;
    }
}

std::uint64_t CStdioFileEx::Seek(std::int64_t offset, unsigned origin) {
    // The stream stands past what was read ahead; count from the caller's position instead.
    if (origin == 1) {
        offset += static_cast<std::int64_t>(m_position);
        origin = 0;
    }
    std::uint64_t position = 0;
    const HRESULT hr = m_stream->Seek(offset, origin, &position);
    if (FAILED(hr)) ThrowFileError(hr, false);
    m_position = position;
    m_readAheadNext = m_readAheadEnd = 0;
    m_bAtFileStart = true;
    return position;
}

void CStdioFileEx::Close() {
    m_stream.Reset();
    if (!m_target) return;
    const HRESULT hr = m_target->Commit();
    if (FAILED(hr) && !m_target->CompleteCopy().IsEmpty())
        Trace(u"The file written is kept as %s", m_target->CompleteCopy().GetString());
    if (FAILED(hr) && !m_target->OldCopy().IsEmpty())
        Trace(u"The old file is kept as %s", m_target->OldCopy().GetString());
    m_target.reset();
    if (FAILED(hr)) ThrowFileError(hr, true);
}

int CStdioFileEx::ReadByte() {
    if (m_position >= kLargestReadable) ThrowFileError(HResultFromSystemError(EFBIG), false);
    if (m_readAheadNext == m_readAheadEnd) {
        std::uint32_t count = 0;
        const HRESULT hr = m_stream->Read(m_readAhead, sizeof m_readAhead, &count);
        if (FAILED(hr)) ThrowFileError(hr, false);
        m_readAheadNext = 0;
        m_readAheadEnd = count;
        if (count == 0) return -1;
    }
    ++m_position;
    return m_readAhead[m_readAheadNext++];
}

void CStdioFileEx::ThrowFileError(HRESULT hr, bool writing) const {
    throw CFileException(m_path, SystemError(hr), writing);
}
