// SPDX-License-Identifier: MIT
// A text file of lines: reads UTF-16 little-endian files (recognised by their byte-order mark)
// and 8-bit files in the system's ANSI code page, and writes UTF-16 files with a byte-order
// mark. A written file replaces its target only when it is closed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "common/AtomicFile.h"
#include "common/FileStream.h"
#include "platform/CString.h"
#include "tunecraft/AnsiDecoder.h"

class CStdioFileEx {
public:
    // Open flags: read an existing file, or create a new one for writing.
    static constexpr unsigned modeRead = 0x0000;
    static constexpr unsigned modeWrite = 0x0001;
    static constexpr unsigned modeCreate = 0x1000;
    // The file is written as UTF-16 (the only form this class writes).
    static constexpr unsigned modeWriteUtf16 = 0x200000;

    CStdioFileEx() = default;
    // Closes the file; a file being written that was not closed is removed, and any file it
    // was to replace stays as it was.
    ~CStdioFileEx() = default;
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // Opens path; nonzero when open. Reading (modeRead): an existing file that is not a
    // folder; a read error of its first two bytes throws CFileException. Writing (modeCreate
    // | modeWrite | modeWriteUtf16): a new file beside path, put in its place by Close.
    int Open(const CString& path, unsigned openFlags);
    // Reads the next line without its line feed and one carriage return before it, cut at a
    // NUL; an 8-bit line that does not convert is empty. 0 with line empty at the end of the
    // file; a read error, or reading past kLargestReadable bytes, throws CFileException.
    int ReadString(CString& line);
    // Writes text as UTF-16 little-endian, the byte-order mark first when nothing has been
    // written yet. A failed write throws CFileException.
    void WriteString(const CString& text);
    // Moves to offset from origin (0 start, 1 current position, 2 end) and returns the new
    // position; throws CFileException on failure.
    std::uint64_t Seek(std::int64_t offset, unsigned origin);
    // Closes the file; a written file now replaces its target. Throws CFileException when
    // that fails, leaving the target as it was.
    void Close();

    // The most bytes read from a file, far beyond any settings file: reading on throws
    // CFileException (EFBIG), so that a device or a file without line ends cannot make a
    // read go on without end.
    static constexpr std::uint64_t kLargestReadable = 16u << 20;

private:
    static constexpr size_t kLineBufferSize = 4096;

    // The next byte, or -1 at the end of the file.
    int ReadByte();
    // Reads UTF-16 or 8-bit units up to and including a line feed into line; false when the
    // file was already at its end.
    bool ReadWideLine(CString& line);
    bool ReadNarrowLine(CString& line);
    [[noreturn]] void ThrowFileError(HRESULT hr, bool writing) const;

    CString m_path;
    std::optional<AtomicFile> m_target;
    CComPtr<FileStream> m_stream;
    bool m_bUtf16Text = false;
    bool m_bAtFileStart = true;
    std::uint64_t m_position = 0;  // of the next byte the caller reads or writes
    unsigned char m_readAhead[kLineBufferSize];
    std::uint32_t m_readAheadNext = 0;
    std::uint32_t m_readAheadEnd = 0;
    char16_t m_wideLine[kLineBufferSize];
    char m_narrowLine[kLineBufferSize];
    std::unique_ptr<AnsiDecoder> m_decoder;  // made for the first 8-bit line
};
