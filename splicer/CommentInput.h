// SPDX-License-Identifier: MIT
// The bytes of a comment file as the XML reader takes them: UTF-8, checked as they pass. A
// file that is not valid UTF-8 and whose XML declaration names another encoding that the
// system's converter knows is converted from that encoding instead, so that a file declaring
// an encoding but holding UTF-8 reads as UTF-8.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/FileStream.h"
#include "platform/XmlComObject.h"

class CommentInput final : public CXmlComObject<ISequentialStream> {
public:
    // Reads file from its current position and holds a reference to it.
    explicit CommentInput(FileStream* file);
    // The same for a file whose first bytes, head, were read from it already.
    CommentInput(FileStream* file, std::string head);

    // IUnknown and ISequentialStream; E_NOINTERFACE otherwise.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    // Gives up to count bytes of UTF-8 text (0 at the end). XML_E_ENCODING once a byte that is
    // not in the file's encoding is reached (the bytes before it are given first), or the
    // file's own failure.
    HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead) override;
    // E_NOTIMPL: the input is read only.
    HRESULT Write(const void* buffer, std::uint32_t count, std::uint32_t* bytesWritten) override;

    // True once the file has ended without giving a single byte.
    bool Empty() const { return m_ended && m_fileBytes == 0; }
    // Where the first character that is not in the file's encoding starts: 1-based line and
    // column counted in characters; line 0 when there is none.
    std::uint32_t ErrorLine() const { return m_errorLine; }
    std::uint32_t ErrorColumn() const { return m_errorColumn; }
    // The encoding the text is converted from; empty when the file is read as UTF-8.
    const std::string& Encoding() const { return m_encoding; }

private:
    ~CommentInput() override;

    HRESULT Prepare();
    HRESULT ReadFile(std::vector<char>& into, std::size_t most, std::size_t* got);
    HRESULT FillSource();
    HRESULT ReadUtf8(char* out, std::uint32_t count, std::uint32_t* given);
    HRESULT ReadConverted(char* out, std::uint32_t count, std::uint32_t* given);
    void Track(const char* text, std::size_t length);
    HRESULT Fail(std::uint32_t line, std::uint32_t column);

    FileStream* m_file;
    bool m_prepared = false;
    bool m_ended = false;
    std::uint64_t m_fileBytes = 0;
    // Bytes read from the file and not yet passed on, from m_sourceAt.
    std::vector<char> m_source;
    std::size_t m_sourceAt = 0;

    std::string m_encoding;
    iconv_t m_converter = reinterpret_cast<iconv_t>(-1);

    // The UTF-8 check: continuation bytes still due and the range the next one must be in.
    struct Utf8Check {
        int due = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Takes one byte; false when it cannot stand there.
        bool Step(unsigned char c);
    };
    static bool IsUtf8(Utf8Check& check, const char* text, std::size_t length);
    bool CheckUtf8(const char* text, std::size_t length, std::size_t* lead);

    Utf8Check m_check;

    // Position of the next character given.
    std::uint32_t m_line = 1;
    std::uint32_t m_column = 1;
    bool m_afterCr = false;
    // Where a character cut off at the end of the last read starts.
    std::uint32_t m_leadLine = 1;
    std::uint32_t m_leadColumn = 1;

    bool m_failed = false;
    std::uint32_t m_errorLine = 0;
    std::uint32_t m_errorColumn = 0;
};
