// SPDX-License-Identifier: MIT
#include "platform/XmlWriter.h"

#include <algorithm>
#include <cstring>

#include "platform/XmlName.h"
#include "platform/XmlStreamBinding.h"
#include "platform/XmlUtf.h"

namespace {

// The buffer goes to the stream once it holds this much, at the end of a call, so that a
// call that fails has written nothing.
constexpr std::size_t kBlockSize = 1 << 20;
// Largest single write handed to the stream.
constexpr std::size_t kMaxWrite = 1u << 30;
// The most bytes one UTF-16 code unit can become: "&quot;".
constexpr std::size_t kMaxBytesPerUnit = 6;

bool IsEmpty(const char16_t* text) { return text == nullptr || *text == 0; }

// The reference that stands for c, or null when c is written as it is.
const char* EntityFor(char16_t c, bool inAttribute) {
    switch (c) {
        case u'&':
            return "&amp;";
        case u'<':
            return "&lt;";
        case u'>':
            return "&gt;";
        case u'\r':
            return "&#xD;";
        case u'"':
            return inAttribute ? "&quot;" : nullptr;
        case u'\t':
            return inAttribute ? "&#x9;" : nullptr;
        case u'\n':
            return inAttribute ? "&#xA;" : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

CXmlWriter::~CXmlWriter() { SetOutput(nullptr); }

HRESULT CXmlWriter::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!(iid == IID_IUnknown || iid == IID_IXmlWriter)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IXmlWriter*>(this);
    return S_OK;
}

HRESULT CXmlWriter::SetOutput(IUnknown* output) {
    if (m_stream != nullptr) Flush();
    if (m_output != nullptr) m_output->Release();
    m_output = nullptr;
    m_stream = nullptr;
    m_failure = S_OK;
    m_begun = m_declared = m_rootClosed = m_startTagOpen = false;
    m_elements.clear();
    m_names.clear();
    m_size = 0;
    if (output == nullptr) return S_OK;
    return AttachXmlStream(output, IID_CXmlWriterOutput, m_output, m_stream);
}

HRESULT CXmlWriter::SetProperty(std::uint32_t property, std::intptr_t value) {
    if (property != XmlWriterProperty_Indent) return E_INVALIDARG;
    m_indent = value != 0;
    return S_OK;
}

HRESULT CXmlWriter::CheckOutput() const { return m_stream == nullptr ? E_UNEXPECTED : m_failure; }

HRESULT CXmlWriter::Finish(HRESULT result) {
    if (FAILED(result) || m_size < kBlockSize) return result;
    return Flush();
}

HRESULT CXmlWriter::WriteStartDocument(XmlStandalone standalone) {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (m_begun) return XML_E_INVALIDSTATE;
    if (standalone > XmlStandalone_No) return E_INVALIDARG;
    Begin();
    static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"";
    AppendAscii(kDeclaration, sizeof kDeclaration - 1);
    if (standalone == XmlStandalone_Yes) AppendAscii(" standalone=\"yes\"", 17);
    if (standalone == XmlStandalone_No) AppendAscii(" standalone=\"no\"", 16);
    AppendAscii("?>", 2);
    m_declared = true;
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteStartElement(const char16_t* prefix, const char16_t* localName,
                                      const char16_t* namespaceUri) {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (!IsEmpty(namespaceUri)) return E_NOTIMPL;
    if (!IsXmlNcName(localName) || !(IsEmpty(prefix) || IsXmlNcName(prefix))) {
        return E_INVALIDARG;
    }
    if (m_rootClosed) return XML_E_INVALIDSTATE;
    Begin();
    CloseStartTag();
    const bool mixed = !m_elements.empty() && m_elements.back().hasText;
    if (m_indent && (m_declared || !m_elements.empty()) && !mixed) NewLine(m_elements.size());
    if (!m_elements.empty()) m_elements.back().hasElements = true;
    AppendAscii("<", 1);
    const std::size_t nameStart = m_size;
    AppendName(prefix, localName);
    m_elements.push_back({m_names.size(), m_size - nameStart, false, false});
    m_names.append(m_buffer.get() + nameStart, m_size - nameStart);
    m_startTagOpen = true;
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteAttributeString(const char16_t* prefix, const char16_t* localName,
                                         const char16_t* namespaceUri, const char16_t* value) {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (!IsEmpty(namespaceUri)) return E_NOTIMPL;
    if (!IsXmlNcName(localName) || !(IsEmpty(prefix) || IsXmlNcName(prefix))) {
        return E_INVALIDARG;
    }
    if (!m_startTagOpen) return XML_E_INVALIDSTATE;
    if (ValidXmlTextLength(value) == kInvalidXmlText) return XML_E_INVALIDCHAR;
    AppendAscii(" ", 1);
    AppendName(prefix, localName);
    AppendAscii("=\"", 2);
    AppendEscaped(value, Escape::Attribute);
    AppendAscii("\"", 1);
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteString(const char16_t* text) {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (m_elements.empty()) return XML_E_INVALIDSTATE;
    if (ValidXmlTextLength(text) == kInvalidXmlText) return XML_E_INVALIDCHAR;
    CloseStartTag();
    if (!IsEmpty(text)) m_elements.back().hasText = true;
    AppendEscaped(text, Escape::Text);
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteCData(const char16_t* text) {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (m_elements.empty()) return XML_E_INVALIDSTATE;
    const std::size_t length = ValidXmlTextLength(text);
    if (length == kInvalidXmlText) return XML_E_INVALIDCHAR;
    // A reader turns a carriage return inside a section into a line feed, and a section has
    // no way to escape it: refuse the text rather than write one that reads back different.
    if (std::find(text, text + length, u'\r') != text + length) return XML_E_INVALIDCHAR;
    CloseStartTag();
    m_elements.back().hasText = true;
    // "]]>" cannot stand inside a section: end the section after "]]" and start the next
    // one with ">".
    AppendAscii("<![CDATA[", 9);
    const char16_t* start = text;
    for (const char16_t* p = text; length >= 3 && p <= text + length - 3; ++p) {
        if (p[0] == u']' && p[1] == u']' && p[2] == u'>') {
            AppendRaw(start, p + 2);
            AppendAscii("]]><![CDATA[", 12);
            start = p + 2;
        }
    }
    AppendRaw(start, text + length);
    AppendAscii("]]>", 3);
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteRaw(const char16_t* markup) {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (m_elements.empty()) return XML_E_INVALIDSTATE;
    const std::size_t length = ValidXmlTextLength(markup);
    if (length == kInvalidXmlText) return XML_E_INVALIDCHAR;
    if (length == 0) return S_OK;
    CloseStartTag();
    if (m_indent && !m_elements.back().hasText) NewLine(m_elements.size());
    m_elements.back().hasElements = true;
    AppendRaw(markup, markup + length);
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteFullEndElement() {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    if (m_elements.empty()) return XML_E_INVALIDSTATE;
    CloseStartTag();
    EndElement();
    return Finish(S_OK);
}

HRESULT CXmlWriter::WriteEndDocument() {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    while (!m_elements.empty()) {
        if (m_startTagOpen) {
            AppendAscii(" />", 3);
            m_startTagOpen = false;
            m_names.resize(m_elements.back().nameOffset);
            m_elements.pop_back();
            m_rootClosed = m_elements.empty();
        } else {
            EndElement();
        }
    }
    return Finish(S_OK);
}

HRESULT CXmlWriter::Flush() {
    if (const HRESULT hr = CheckOutput(); FAILED(hr)) return hr;
    const char* data = m_buffer.get();
    std::size_t left = m_size;
    m_size = 0;
    while (left > 0) {
        std::uint32_t written = 0;
        const HRESULT hr =
            m_stream->Write(data, static_cast<std::uint32_t>(std::min(left, kMaxWrite)), &written);
        if (FAILED(hr) || written == 0) {
            m_failure = FAILED(hr) ? hr : E_FAIL;
            return m_failure;
        }
        data += written;
        left -= std::min<std::size_t>(written, left);
    }
    return S_OK;
}

void CXmlWriter::Begin() {
    if (m_begun) return;
    AppendAscii("\xEF\xBB\xBF", 3);
    m_begun = true;
}

void CXmlWriter::CloseStartTag() {
    if (!m_startTagOpen) return;
    AppendAscii(">", 1);
    m_startTagOpen = false;
}

void CXmlWriter::NewLine(std::size_t depth) {
    char* out = Reserve(1 + 2 * depth);
    *out = '\n';
    std::memset(out + 1, ' ', 2 * depth);
    m_size += 1 + 2 * depth;
}

void CXmlWriter::EndElement() {
    const OpenElement element = m_elements.back();
    m_elements.pop_back();
    if (m_indent && element.hasElements && !element.hasText) NewLine(m_elements.size());
    AppendAscii("</", 2);
    AppendAscii(m_names.data() + element.nameOffset, element.nameLength);
    AppendAscii(">", 1);
    m_names.resize(element.nameOffset);
    m_rootClosed = m_elements.empty();
}

char* CXmlWriter::Reserve(std::size_t bytes) {
    if (m_size + bytes > m_capacity) {
        const std::size_t capacity = std::max(m_size + bytes, std::max(m_capacity * 2, kBlockSize));
        auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(m_buffer.get(), m_size, buffer.get());
        m_buffer = std::move(buffer);
        m_capacity = capacity;
    }
    return m_buffer.get() + m_size;
}

void CXmlWriter::AppendAscii(const char* text, std::size_t count) {
    std::memcpy(Reserve(count), text, count);
    m_size += count;
}

void CXmlWriter::AppendName(const char16_t* prefix, const char16_t* localName) {
    if (!IsEmpty(prefix)) {
        AppendRaw(prefix, prefix + std::char_traits<char16_t>::length(prefix));
        AppendAscii(":", 1);
    }
    AppendRaw(localName, localName + std::char_traits<char16_t>::length(localName));
}

void CXmlWriter::AppendEscaped(const char16_t* text, Escape escape) {
    if (IsEmpty(text)) return;
    const std::size_t length = std::char_traits<char16_t>::length(text);
    char* out = Reserve(length * kMaxBytesPerUnit);
    const bool inAttribute = escape == Escape::Attribute;
    const char16_t* p = text;
    while (*p != 0) {
        const char16_t c = *p;
        if (c >= 0x80) {
            out = EncodeUtf8(p, out);
            continue;
        }
        ++p;
        const char* entity = c > u'>' ? nullptr : EntityFor(c, inAttribute);
        if (entity == nullptr) {
            *out++ = static_cast<char>(c);
        } else {
            const std::size_t count = std::strlen(entity);
            std::memcpy(out, entity, count);
            out += count;
        }
    }
    m_size = out - m_buffer.get();
}

void CXmlWriter::AppendRaw(const char16_t* text, const char16_t* end) {
    char* out = Reserve((end - text) * 3);
    while (text < end) {
        // Names and most texts are ASCII, which UTF-8 keeps as it is.
        if (*text < 0x80) {
            *out++ = static_cast<char>(*text++);
        } else {
            out = EncodeUtf8(text, out);
        }
    }
    m_size = out - m_buffer.get();
}

HRESULT CreateXmlWriter(REFIID iid, void** writer, void* malloc) {
    if (writer == nullptr) return E_POINTER;
    if (malloc != nullptr) return E_INVALIDARG;
    auto* created = new CXmlWriter;
    const HRESULT hr = created->QueryInterface(iid, writer);
    created->Release();
    return hr;
}
