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
    const bool seekable = SUCCEEDED(m_file->Seek(0, STREAM_SEEK_CUR, &start));
    std::size_t got = 0;
    do {
        const HRESULT hr = ReadFile(m_source, kDeclarationLimit - m_source.size(), &got);
        if (FAILED(hr)) return hr;
    } while (got > 0 && m_source.size() < kDeclarationLimit);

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

void CommentInput::Count(unsigned char c) {
    if (c == '\n') {
        if (!m_afterCr) {
            ++m_line;
            m_column = 1;
        }
        m_afterCr = false;
        return;
    }
    m_afterCr = c == '\r';
    if (m_afterCr) {
        ++m_line;
        m_column = 1;
    } else if ((c & 0xC0) != 0x80) {
        ++m_column;
    }
}

HRESULT CommentInput::Fail(std::uint32_t line, std::uint32_t column) {
    m_failed = true;
    m_errorLine = line;
    m_errorColumn = column;
    return XML_E_ENCODING;
}

HRESULT CommentInput::ReadUtf8(char* out, std::uint32_t count, std::uint32_t* given) {
    if (m_sourceAt == m_source.size()) {
        const HRESULT hr = FillSource();
        if (FAILED(hr)) return hr;
        if (m_source.empty()) {
            // A sequence cut off by the end of the file.
            return m_check.due > 0 ? Fail(m_leadLine, m_leadColumn) : S_OK;
        }
    }
    const char* text = m_source.data() + m_sourceAt;
    const std::size_t length = std::min<std::size_t>(count, m_source.size() - m_sourceAt);
    // Bytes of a character that started in an earlier call are given already.
    std::size_t lead = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (m_check.due == 0) {
            lead = i;
            m_leadLine = m_line;
            m_leadColumn = m_column;
        }
        if (!m_check.Step(c)) {
            std::memcpy(out, text, lead);
            *given = static_cast<std::uint32_t>(lead);
            return Fail(m_leadLine, m_leadColumn);
        }
        Count(c);
    }
    std::memcpy(out, text, length);
    m_sourceAt += length;
    *given = static_cast<std::uint32_t>(length);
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
        for (const char* p = out; p < produced; ++p) Count(static_cast<unsigned char>(*p));
        if (result == static_cast<std::size_t>(-1) && error == EILSEQ)
            return Fail(m_line, m_column);
        if (*given > 0 || (result == static_cast<std::size_t>(-1) && error == E2BIG)) return S_OK;
        // All taken, or a character cut off at the end of what was read: more is needed.
        if (m_ended) return inLeft > 0 ? Fail(m_line, m_column) : S_OK;
        const HRESULT hr = FillSource();
        if (FAILED(hr)) return hr;
    }
}
