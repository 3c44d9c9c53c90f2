// SPDX-License-Identifier: MIT
#include "splicer/CommentInput.h"

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/XmlLite.h"

namespace {

// Bytes read from the file at a time.
constexpr std::size_t kChunk = 64 * 1024;
// The XML declaration must end within the first bytes of the file to be looked at.
constexpr std::size_t kDeclarationLimit = 1024;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named by the XML declaration at the start of head, or the empty text.
std::string DeclaredEncoding(std::string_view head) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    if (head.substr(0, 5) != "<?xml" || head.size() < 6 || !IsXmlSpace(head[5])) return {};
    head = head.substr(0, head.find("?>"));
    const std::size_t name = head.find("encoding");
    if (name == std::string_view::npos) return {};
    std::size_t at = name + 8;
    while (at < head.size() && IsXmlSpace(head[at])) ++at;
    if (at >= head.size() || head[at] != '=') return {};
    ++at;
    while (at < head.size() && IsXmlSpace(head[at])) ++at;
    if (at >= head.size() || (head[at] != '"' && head[at] != '\'')) return {};
    const std::size_t close = head.find(head[at], at + 1);
    if (close == std::string_view::npos) return {};
    return std::string(head.substr(at + 1, close - at - 1));
}

bool IsUtf8Name(const std::string& name) {
    std::string lower;
    for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return lower == "utf-8" || lower == "utf8";
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

bool CommentInput::Utf8Check::Step(unsigned char c) {
    if (due > 0) {
        if (c < low || c > high) return false;
        low = 0x80;
        high = 0xBF;
        --due;
        return true;
    }
    if (c < 0x80) return true;
    // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        due = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        due = 2;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        due = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    return true;
}

bool CommentInput::IsUtf8(Utf8Check& check, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (!check.Step(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

CommentInput::CommentInput(FileStream* file) : m_file(file) { m_file->AddRef(); }

CommentInput::CommentInput(FileStream* file, std::string head)
    : m_file(file), m_source(head.begin(), head.end()) {
    m_file->AddRef();
    m_fileBytes = m_source.size();
}

CommentInput::~CommentInput() {
    if (m_converter != kNoConverter) iconv_close(m_converter);
    m_file->Release();
}

HRESULT CommentInput::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!(iid == IID_IUnknown || iid == IID_ISequentialStream)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<ISequentialStream*>(this);
    return S_OK;
}

HRESULT CommentInput::Write(const void*, std::uint32_t, std::uint32_t* bytesWritten) {
    if (bytesWritten) *bytesWritten = 0;
    return E_NOTIMPL;
}

HRESULT CommentInput::ReadFile(std::vector<char>& into, std::size_t most, std::size_t* got) {
    *got = 0;
    if (m_ended) return S_OK;
    const std::size_t start = into.size();
    into.resize(start + most);
    std::uint32_t count = 0;
    const HRESULT hr = m_file->Read(into.data() + start, static_cast<std::uint32_t>(most), &count);
    into.resize(start + count);
    if (FAILED(hr)) return hr;
    if (count == 0) m_ended = true;
    m_fileBytes += count;
    *got = count;
    return S_OK;
}

// Looks at the declaration before the first byte is given. Only a file that declares an
// encoding other than UTF-8 that the converter knows is read through to its end first, to
// learn whether it is UTF-8 all the same; an input that cannot be read twice is kept whole.
HRESULT CommentInput::Prepare() {
    m_prepared = true;
    std::uint64_t start = 0;
    // Bytes given with the file were read before: it cannot be read again from here.
    const bool seekable = m_source.empty() && SUCCEEDED(m_file->Seek(0, STREAM_SEEK_CUR, &start));
    std::size_t got = 0;
    while (m_source.size() < kDeclarationLimit) {
        const HRESULT hr = ReadFile(m_source, kDeclarationLimit - m_source.size(), &got);
        if (FAILED(hr)) return hr;
        if (got == 0) break;
    }

    const std::string name = DeclaredEncoding(std::string_view(m_source.data(), m_source.size()));
    if (name.empty() || IsUtf8Name(name)) return S_OK;
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == kNoConverter) return S_OK;

    Utf8Check check;
    bool valid = IsUtf8(check, m_source.data(), m_source.size());
    if (seekable) {
        std::vector<char> chunk;
        while (valid && !m_ended) {
            chunk.clear();
            const HRESULT hr = ReadFile(chunk, kChunk, &got);
            if (FAILED(hr)) {
                iconv_close(converter);
                return hr;
            }
            valid = IsUtf8(check, chunk.data(), chunk.size());
        }
        const HRESULT hr = m_file->Seek(static_cast<std::int64_t>(start), STREAM_SEEK_SET, nullptr);
        if (FAILED(hr)) {
            iconv_close(converter);
            return hr;
        }
        m_source.clear();
        m_ended = false;
    } else {
        while (valid && !m_ended) {
            const std::size_t from = m_source.size();
            const HRESULT hr = ReadFile(m_source, kChunk, &got);
            if (FAILED(hr)) {
                iconv_close(converter);
                return hr;
            }
            valid = IsUtf8(check, m_source.data() + from, got);
        }
    }
    if (valid && check.due == 0) {
        iconv_close(converter);
        return S_OK;
    }
    m_encoding = name;
    m_converter = converter;
    return S_OK;
}

HRESULT CommentInput::FillSource() {
    m_source.erase(m_source.begin(), m_source.begin() + static_cast<std::ptrdiff_t>(m_sourceAt));
    m_sourceAt = 0;
    std::size_t got = 0;
    return ReadFile(m_source, kChunk, &got);
}

HRESULT CommentInput::Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead) {
    if (bytesRead) *bytesRead = 0;
    if (!buffer && count > 0) return E_POINTER;
    if (m_failed) return XML_E_ENCODING;
    if (!m_prepared) {
        const HRESULT hr = Prepare();
        if (FAILED(hr)) return hr;
    }
    std::uint32_t given = 0;
    char* out = static_cast<char*>(buffer);
    const HRESULT hr = m_converter == kNoConverter ? ReadUtf8(out, count, &given)
                                                   : ReadConverted(out, count, &given);
    if (bytesRead) *bytesRead = given;
    // The text before a bad byte is given first; the failure comes with the next call.
    return given > 0 && hr == XML_E_ENCODING ? S_OK : hr;
}

// Moves the position past text. Line ends are LF, CR LF and a lone CR, as XML counts them;
// columns count characters, not bytes.
void CommentInput::Track(const char* text, std::size_t length) {
    if (length == 0) return;
    // memchr goes through the text many bytes at a time; lines are far longer than a step.
    const char* end = text + length;
    const char* lastEnd = nullptr;
    std::uint32_t lines = 0;
    for (const char* lf = text; (lf = static_cast<const char*>(std::memchr(lf, '\n', end - lf)));
         ++lf) {
        ++lines;
        lastEnd = lf;
    }
    if (m_afterCr && text[0] == '\n') --lines;  // the LF of a CR LF split between two reads
    for (const char* cr = text; (cr = static_cast<const char*>(std::memchr(cr, '\r', end - cr)));
         ++cr) {
        if (cr + 1 == end || cr[1] != '\n') ++lines;
        if (cr > lastEnd || !lastEnd) lastEnd = cr;
    }
    m_afterCr = end[-1] == '\r';
    m_line += lines;
    const char* lineStart = text;
    if (lastEnd) {
        lineStart = lastEnd + 1;
        m_column = 1;
    }
    for (const char* p = lineStart; p < end; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++m_column;
    }
}

// The length of the valid start of text, carrying a character cut off at its end over to the
// next call; lead receives where the bad character starts (npos when before text).
bool CommentInput::CheckUtf8(const char* text, std::size_t length, std::size_t* lead) {
    Utf8Check check = m_check;
    std::size_t start = check.due > 0 ? std::string::npos : 0;
    std::size_t i = 0;
    while (i < length) {
        if (check.due == 0) {
            // Runs of ASCII go eight bytes at a time.
            std::uint64_t word;
            while (i + 8 <= length) {
                std::memcpy(&word, text + i, 8);
                if (word & 0x8080808080808080u) break;
                i += 8;
            }
            if (i == length) break;
            if (static_cast<unsigned char>(text[i]) < 0x80) {
                ++i;
                continue;
            }
            start = i;
        }
        if (!check.Step(static_cast<unsigned char>(text[i]))) {
            *lead = start;
            return false;
        }
        ++i;
    }
    m_check = check;
    return true;
}

HRESULT CommentInput::Fail(std::uint32_t line, std::uint32_t column) {
    m_failed = true;
    m_errorLine = line;
    m_errorColumn = column;
    return XML_E_ENCODING;
}

HRESULT CommentInput::ReadUtf8(char* out, std::uint32_t count, std::uint32_t* given) {
    // What Prepare read goes first; then the file is read straight into out.
    std::size_t length = 0;
    if (m_sourceAt < m_source.size()) {
        length = std::min<std::size_t>(count, m_source.size() - m_sourceAt);
        std::memcpy(out, m_source.data() + m_sourceAt, length);
        m_sourceAt += length;
    } else if (!m_ended) {
        std::uint32_t got = 0;
        const HRESULT hr = m_file->Read(out, count, &got);
        if (FAILED(hr)) return hr;
        m_ended = got == 0;
        m_fileBytes += got;
        length = got;
    }
    // A character cut off by the end of the file.
    if (length == 0) return m_check.due > 0 ? Fail(m_leadLine, m_leadColumn) : S_OK;

    std::size_t lead = 0;
    if (!CheckUtf8(out, length, &lead)) {
        if (lead == std::string::npos) return Fail(m_leadLine, m_leadColumn);
        Track(out, lead);
        *given = static_cast<std::uint32_t>(lead);
        return Fail(m_line, m_column);
    }
    *given = static_cast<std::uint32_t>(length);
    if (m_check.due == 0) {
        Track(out, length);
        return S_OK;
    }
    // The last character goes on in the next read: keep where it starts.
    std::size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(out[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0) {
        --start;
        Track(out, start);
        m_leadLine = m_line;
        m_leadColumn = m_column;
        Track(out + start, length - start);
    } else {
        Track(out, length);
    }
    return S_OK;
}

HRESULT CommentInput::ReadConverted(char* out, std::uint32_t count, std::uint32_t* given) {
    while (true) {
        char* in = m_source.data() + m_sourceAt;
        std::size_t inLeft = m_source.size() - m_sourceAt;
        char* produced = out;
        std::size_t outLeft = count;
        const std::size_t result = iconv(m_converter, &in, &inLeft, &produced, &outLeft);
        const int error = errno;
        m_sourceAt = m_source.size() - inLeft;
        *given = static_cast<std::uint32_t>(produced - out);
        Track(out, *given);
        if (result == static_cast<std::size_t>(-1) && error == EILSEQ)
            return Fail(m_line, m_column);
        if (*given > 0 || (result == static_cast<std::size_t>(-1) && error == E2BIG)) return S_OK;
        // All taken, or a character cut off at the end of what was read: more is needed.
        if (m_ended) return inLeft > 0 ? Fail(m_line, m_column) : S_OK;
        const HRESULT hr = FillSource();
        if (FAILED(hr)) return hr;
    }
}
