// SPDX-License-Identifier: MIT
#include "splicer/InputBytes.h"

#include "platform/Trace.h"

namespace {

// Enough for any byte-order mark and the white space before a first "<", "{" or "[".
constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kChunk = 1 << 20;

}  // namespace

HRESULT InputBytes::Open(const CString& path) {
    m_head.clear();
    HRESULT hr = FileStream::OpenForRead(path, &m_stream);
    if (FAILED(hr)) {
        Trace(u"Error creating file reader, error is %08.8lx\n", hr);
        return hr;
    }
    m_head.resize(kHeadBytes);
    std::size_t have = 0;
    while (have < kHeadBytes) {
        std::uint32_t got = 0;
        hr = m_stream->Read(m_head.data() + have, static_cast<std::uint32_t>(kHeadBytes - have),
                            &got);
        if (FAILED(hr) || got == 0) break;
        have += got;
    }
    m_head.resize(have);
    // A failure to read (a folder, say) comes again to the reader that takes the stream.
    return S_OK;
}

bool InputBytes::Rewind() {
    if (FAILED(m_stream->Seek(0, STREAM_SEEK_SET, nullptr))) return false;
    m_head.clear();
    return true;
}

HRESULT InputBytes::ReadRest() {
    std::size_t have = m_head.size();
    while (true) {
        m_head.resize(have + kChunk);
        std::uint32_t got = 0;
        const HRESULT hr =
            m_stream->Read(m_head.data() + have, static_cast<std::uint32_t>(kChunk), &got);
        have += got;
        if (FAILED(hr) || got == 0) {
            m_head.resize(have);
            return FAILED(hr) ? hr : S_OK;
        }
    }
}

ContentKind KindOfContent(std::string_view head) {
    if (head.empty()) return ContentKind::Empty;
    if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return ContentKind::Xml;
    // UTF-16 or UTF-32 without a mark: a zero byte beside the first "<".
    if (head.size() >= 2 &&
        ((head[0] == '\0' && head.find('<') < 4) || (head[0] == '<' && head[1] == '\0')))
        return ContentKind::Xml;
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    std::size_t at = 0;
    while (at < head.size() &&
           (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n'))
        ++at;
    if (at == head.size()) return ContentKind::Xml;
    if (head[at] == '<') return ContentKind::Xml;
    if (head[at] == '{' || head[at] == '[') return ContentKind::Json;
    return ContentKind::Other;
}
