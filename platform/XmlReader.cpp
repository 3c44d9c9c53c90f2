// SPDX-License-Identifier: MIT
#include "platform/XmlReader.h"

#include <algorithm>
#include <cstring>

#include "platform/XmlStreamBinding.h"
#include "platform/XmlUtf.h"

namespace {

// Nodes parsed ahead before the parser pauses: enough to make pausing rare, few enough to
// keep memory small for documents of any length.
constexpr std::size_t kNodeBatch = 512;
// Bytes read per chunk. While one token spans a whole chunk the chunk doubles, because expat
// rescans a pending token on every chunk and fixed chunks would make one huge token quadratic.
constexpr std::size_t kFirstChunkSize = 64 * 1024;
constexpr std::size_t kMaxChunkSize = 32 * 1024 * 1024;

bool IsWhiteSpace(const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

HRESULT ResultOfParserError(XML_Error error) {
    switch (error) {
        case XML_ERROR_NO_MEMORY:
            return E_OUTOFMEMORY;
        case XML_ERROR_UNKNOWN_ENCODING:
        case XML_ERROR_INCORRECT_ENCODING:
            return XML_E_ENCODING;
        default:
            return XML_E_MALFORMED;
    }
}

CXmlReader* ReaderOf(void* self) { return static_cast<CXmlReader*>(self); }

}  // namespace

CXmlReader::~CXmlReader() { Reset(); }

HRESULT CXmlReader::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!(iid == IID_IUnknown || iid == IID_IXmlReader)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IXmlReader*>(this);
    return S_OK;
}

void CXmlReader::Reset() {
    if (m_parser != nullptr) XML_ParserFree(m_parser);
    m_parser = nullptr;
    if (m_input != nullptr) m_input->Release();
    m_input = nullptr;
    m_stream = nullptr;
    m_parse = Parse::Finished;
    m_suspending = false;
    m_finalChunk = false;
    m_firstChunk = true;
    m_chunkSize = kFirstChunkSize;
    m_result = S_OK;
    m_failureLine = m_failureColumn = 0;
    m_charCount = 0;
    m_nodes.clear();
    m_attributes.clear();
    m_positions.Reset();
    m_open = Open::None;
    m_current = -1;
    m_currentAttribute = -1;
}

HRESULT CXmlReader::SetInput(IUnknown* input) {
    Reset();
    if (input == nullptr) return S_OK;
    const HRESULT hr = AttachXmlStream(input, IID_CXmlReaderInput, m_input, m_stream);
    if (FAILED(hr)) return hr;
    // The named encoding overrides whatever the document declares.
    m_parser = XML_ParserCreate("UTF-8");
    if (m_parser == nullptr) {
        Reset();
        return E_OUTOFMEMORY;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, OnStartElement, OnEndElement);
    XML_SetCharacterDataHandler(m_parser, OnCharacterData);
    XML_SetCdataSectionHandler(m_parser, OnStartCData, OnEndCData);
    XML_SetCommentHandler(m_parser, OnComment);
    XML_SetProcessingInstructionHandler(m_parser, OnProcessingInstruction);
    XML_SetXmlDeclHandler(m_parser, OnXmlDeclaration);
    XML_SetStartDoctypeDeclHandler(m_parser, OnStartDoctype);
    // Only white space outside the root element reaches the default handler.
    XML_SetDefaultHandlerExpand(m_parser, OnDefault);
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
    m_parse = Parse::Reading;
    return S_OK;
}

HRESULT CXmlReader::Read(XmlNodeType* nodeType) {
    if (nodeType == nullptr) return E_POINTER;
    *nodeType = XmlNodeType_None;
    if (m_parser == nullptr) return E_UNEXPECTED;
    m_currentAttribute = -1;
    if (static_cast<std::size_t>(m_current + 1) < ReadyCount()) {
        ++m_current;
    } else {
        DropDeliveredNodes();
        while (ReadyCount() == 0 && m_parse != Parse::Finished) ParseStep();
        if (ReadyCount() == 0) return m_result;
        m_current = 0;
    }
    *nodeType = Current().type;
    return S_OK;
}

void CXmlReader::DropDeliveredNodes() {
    m_current = -1;
    m_attributes.clear();
    if (m_open == Open::None) {
        m_nodes.clear();
        m_charCount = 0;
        return;
    }
    // The open node's text is the tail of the store: move it to the front.
    Node open = m_nodes.back();
    std::copy_n(m_chars.get() + open.value.offset, open.value.length, m_chars.get());
    open.value.offset = 0;
    m_charCount = open.value.length;
    m_nodes.assign(1, open);
}

void CXmlReader::ParseStep() {
    XML_Status status;
    if (m_parse == Parse::Suspended) {
        m_suspending = false;
        status = XML_ResumeParser(m_parser);
    } else {
        void* buffer = XML_GetBuffer(m_parser, static_cast<int>(m_chunkSize));
        if (buffer == nullptr) return Finish(E_OUTOFMEMORY);
        std::uint32_t count = 0;
        const HRESULT hr = ReadChunk(buffer, &count);
        if (FAILED(hr)) return Finish(hr);
        m_positions.Append(static_cast<const char*>(buffer), count);
        m_finalChunk = count == 0;
        m_progress = false;
        status = XML_ParseBuffer(m_parser, static_cast<int>(count), m_finalChunk);
        m_chunkSize = m_progress ? kFirstChunkSize : std::min(m_chunkSize * 2, kMaxChunkSize);
    }
    if (status == XML_STATUS_ERROR) {
        // A refused document type declaration has set the result already.
        return Finish(ResultOfParserError(XML_GetErrorCode(m_parser)));
    }
    XML_ParsingStatus parsing;
    XML_GetParsingStatus(m_parser, &parsing);
    if (parsing.parsing == XML_SUSPENDED) {
        m_parse = Parse::Suspended;
    } else if (parsing.parsing == XML_FINISHED) {
        Finish(S_FALSE);
    } else {
        m_parse = Parse::Reading;
    }
}

HRESULT CXmlReader::ReadChunk(void* buffer, std::uint32_t* count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    const auto size = static_cast<std::uint32_t>(m_chunkSize);
    // The first bytes decide the encoding: read until two are there or the stream ends.
    do {
        std::uint32_t got = 0;
        const HRESULT hr = m_stream->Read(bytes + *count, size - *count, &got);
        if (FAILED(hr)) return hr;
        *count += got;
        if (got == 0) break;
    } while (m_firstChunk && *count < 2);
    if (m_firstChunk && *count >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        return XML_E_ENCODING;
    }
    m_firstChunk = false;
    return S_OK;
}

void CXmlReader::Finish(HRESULT result) {
    CloseOpenNode();
    if (m_result == S_OK) {
        m_result = result;
        m_failureLine = static_cast<std::uint32_t>(XML_GetCurrentLineNumber(m_parser));
        m_failureColumn = static_cast<std::uint32_t>(XML_GetCurrentColumnNumber(m_parser)) + 1;
    }
    m_parse = Parse::Finished;
}

char16_t* CXmlReader::Reserve(std::size_t units) {
    if (m_charCount + units > m_charCapacity) Grow(m_charCount + units);
    return m_chars.get() + m_charCount;
}

void CXmlReader::Grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, m_charCapacity * 2);
    auto chars = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(m_chars.get(), m_charCount, chars.get());
    m_chars = std::move(chars);
    m_charCapacity = capacity;
}

CXmlReader::Text CXmlReader::AppendText(const char* utf8, std::size_t count) {
    char16_t* start = Reserve(count + 1);
    char16_t* end = DecodeUtf8(utf8, count, start);
    *end = 0;
    const Text text{static_cast<std::uint32_t>(m_charCount),
                    static_cast<std::uint32_t>(end - start)};
    m_charCount += text.length + 1;
    return text;
}

void CXmlReader::AppendName(const char* utf8, Text& prefix, Text& localName) {
    // Names are short: one pass for the end and the first colon costs less than two calls.
    const char* colon = nullptr;
    const char* end = utf8;
    for (; *end != 0; ++end) {
        if (*end == ':' && colon == nullptr) colon = end;
    }
    if (colon == nullptr) {
        prefix = Text{};
        localName = AppendText(utf8, end - utf8);
    } else {
        prefix = AppendText(utf8, colon - utf8);
        localName = AppendText(colon + 1, end - (colon + 1));
    }
}

void CXmlReader::AppendToOpenNode(const char* utf8, std::size_t count) {
    char16_t* start = Reserve(count + 1);
    char16_t* end = DecodeUtf8(utf8, count, start);
    m_charCount += end - start;
    m_nodes.back().value.length += static_cast<std::uint32_t>(end - start);
    m_progress = true;
}

CXmlReader::Node& CXmlReader::PushNode(XmlNodeType type) {
    Node& node = m_nodes.emplace_back();
    node.type = type;
    node.offset = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(m_parser));
    if (m_nodes.size() == 1) {
        m_positions.SetBase(node.offset,
                            {static_cast<std::uint32_t>(XML_GetCurrentLineNumber(m_parser)),
                             static_cast<std::uint32_t>(XML_GetCurrentColumnNumber(m_parser)) + 1});
    }
    node.value.offset = static_cast<std::uint32_t>(m_charCount);
    m_progress = true;
    return node;
}

void CXmlReader::CloseOpenNode() {
    if (m_open == Open::None) return;
    if (m_open == Open::Text && m_openIsWhite) m_nodes.back().type = XmlNodeType_Whitespace;
    *Reserve(1) = 0;
    ++m_charCount;
    m_open = Open::None;
}

void CXmlReader::NodeReady() {
    if (!m_suspending && ReadyCount() >= kNodeBatch) {
        XML_StopParser(m_parser, XML_TRUE);
        m_suspending = true;
    }
}

void CXmlReader::OnStartElement(void* self, const XML_Char* name, const XML_Char** attributes) {
    CXmlReader& reader = *ReaderOf(self);
    reader.CloseOpenNode();
    Node& node = reader.PushNode(XmlNodeType_Element);
    reader.AppendName(name, node.prefix, node.localName);
    node.firstAttribute = static_cast<std::uint32_t>(reader.m_attributes.size());
    for (const XML_Char** pair = attributes; *pair != nullptr; pair += 2) {
        Attribute& attribute = reader.m_attributes.emplace_back();
        reader.AppendName(pair[0], attribute.prefix, attribute.localName);
        attribute.value = reader.AppendText(pair[1], std::strlen(pair[1]));
    }
    node.attributeCount =
        static_cast<std::uint32_t>(reader.m_attributes.size()) - node.firstAttribute;
    reader.m_lastElement = reader.m_nodes.size() - 1;
    reader.NodeReady();
}

void CXmlReader::OnEndElement(void* self, const XML_Char* name) {
    CXmlReader& reader = *ReaderOf(self);
    // An empty-element tag has no bytes of its own for the end: its start node was the
    // last one pushed, also when the parser was paused in the start handler.
    if (XML_GetCurrentByteCount(reader.m_parser) == 0) {
        reader.m_nodes[reader.m_lastElement].empty = true;
        return;
    }
    reader.CloseOpenNode();
    Node& node = reader.PushNode(XmlNodeType_EndElement);
    reader.AppendName(name, node.prefix, node.localName);
    reader.NodeReady();
}

void CXmlReader::OnCharacterData(void* self, const XML_Char* text, int count) {
    CXmlReader& reader = *ReaderOf(self);
    if (reader.m_open == Open::CDataEnded) reader.CloseOpenNode();
    if (reader.m_open == Open::None) {
        reader.PushNode(XmlNodeType_Text);
        reader.m_open = Open::Text;
        reader.m_openIsWhite = true;
    }
    if (reader.m_open == Open::Text && reader.m_openIsWhite) {
        reader.m_openIsWhite = IsWhiteSpace(text, count);
    }
    reader.AppendToOpenNode(text, count);
}

void CXmlReader::OnStartCData(void* self) {
    CXmlReader& reader = *ReaderOf(self);
    // Sections that follow each other directly form one node, so that a text the writer
    // had to split around "]]>" reads back whole.
    if (reader.m_open == Open::CDataEnded) {
        reader.m_open = Open::CData;
        return;
    }
    reader.CloseOpenNode();
    reader.PushNode(XmlNodeType_CDATA);
    reader.m_open = Open::CData;
}

void CXmlReader::OnEndCData(void* self) { ReaderOf(self)->m_open = Open::CDataEnded; }

void CXmlReader::OnComment(void* self, const XML_Char* text) {
    CXmlReader& reader = *ReaderOf(self);
    reader.CloseOpenNode();
    Node& node = reader.PushNode(XmlNodeType_Comment);
    node.value = reader.AppendText(text, std::strlen(text));
    reader.NodeReady();
}

void CXmlReader::OnProcessingInstruction(void* self, const XML_Char* target, const XML_Char* data) {
    CXmlReader& reader = *ReaderOf(self);
    reader.CloseOpenNode();
    Node& node = reader.PushNode(XmlNodeType_ProcessingInstruction);
    node.localName = reader.AppendText(target, std::strlen(target));
    node.value = reader.AppendText(data, std::strlen(data));
    reader.NodeReady();
}

void CXmlReader::OnXmlDeclaration(void* self, const XML_Char* version, const XML_Char* encoding,
                                  int standalone) {
    CXmlReader& reader = *ReaderOf(self);
    if (version == nullptr) return;  // a text declaration of an external entity
    reader.CloseOpenNode();
    Node& node = reader.PushNode(XmlNodeType_XmlDeclaration);
    node.localName = reader.AppendText("xml", 3);
    node.firstAttribute = static_cast<std::uint32_t>(reader.m_attributes.size());
    const auto add = [&reader](const char* name, const char* value) {
        Attribute& attribute = reader.m_attributes.emplace_back();
        attribute.localName = reader.AppendText(name, std::strlen(name));
        attribute.value = reader.AppendText(value, std::strlen(value));
    };
    add("version", version);
    if (encoding != nullptr) add("encoding", encoding);
    if (standalone != -1) add("standalone", standalone == 1 ? "yes" : "no");
    node.attributeCount =
        static_cast<std::uint32_t>(reader.m_attributes.size()) - node.firstAttribute;
    reader.NodeReady();
}

void CXmlReader::OnStartDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                int) {
    // Refused where it stands: nothing after it is read, so no entity is ever expanded.
    CXmlReader& reader = *ReaderOf(self);
    reader.Finish(XML_E_DTDPROHIBITED);
    XML_StopParser(reader.m_parser, XML_FALSE);
}

void CXmlReader::OnDefault(void* self, const XML_Char* text, int count) {
    CXmlReader& reader = *ReaderOf(self);
    if (!IsWhiteSpace(text, count)) return;
    // After the root element the parser takes a CR that ends the input read so far as a line
    // end of its own, even when the next piece starts with LF.
    const auto end = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(reader.m_parser)) + count;
    if (text[count - 1] == '\r' && end == reader.m_positions.End()) {
        reader.m_positions.SeparateLineEndAt(end);
    }
    if (reader.m_open != Open::Text) {
        reader.CloseOpenNode();
        reader.PushNode(XmlNodeType_Text);
        reader.m_open = Open::Text;
        reader.m_openIsWhite = true;
    }
    // This text comes unnormalised: line ends become one line feed as in content.
    char normalised[256];
    int length = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] == '\r' && i + 1 < count && text[i + 1] == '\n') continue;
        normalised[length++] = text[i] == '\r' ? '\n' : text[i];
        if (length == static_cast<int>(sizeof normalised)) {
            reader.AppendToOpenNode(normalised, length);
            length = 0;
        }
    }
    reader.AppendToOpenNode(normalised, length);
}

namespace {

HRESULT Give(const char16_t* chars, std::uint32_t length, const char16_t** text,
             std::uint32_t* lengthOut) {
    if (text == nullptr) return E_POINTER;
    *text = length == 0 ? u"" : chars;
    if (lengthOut != nullptr) *lengthOut = length;
    return S_OK;
}

}  // namespace

HRESULT CXmlReader::GetPrefix(const char16_t** prefix, std::uint32_t* length) {
    Text text;
    if (m_currentAttribute >= 0) {
        text = m_attributes[m_currentAttribute].prefix;
    } else if (m_current >= 0) {
        text = Current().prefix;
    }
    return Give(m_chars.get() + text.offset, text.length, prefix, length);
}

HRESULT CXmlReader::GetLocalName(const char16_t** name, std::uint32_t* length) {
    Text text;
    if (m_currentAttribute >= 0) {
        text = m_attributes[m_currentAttribute].localName;
    } else if (m_current >= 0) {
        text = Current().localName;
    }
    return Give(m_chars.get() + text.offset, text.length, name, length);
}

HRESULT CXmlReader::GetValue(const char16_t** value, std::uint32_t* length) {
    Text text;
    if (m_currentAttribute >= 0) {
        text = m_attributes[m_currentAttribute].value;
    } else if (m_current >= 0) {
        text = Current().value;
    }
    return Give(m_chars.get() + text.offset, text.length, value, length);
}

bool CXmlReader::IsEmptyElement() { return m_current >= 0 && Current().empty; }

HRESULT CXmlReader::MoveToFirstAttribute() {
    if (m_current < 0 || Current().attributeCount == 0) return S_FALSE;
    m_currentAttribute = Current().firstAttribute;
    return S_OK;
}

HRESULT CXmlReader::MoveToNextAttribute() {
    if (m_currentAttribute < 0) return MoveToFirstAttribute();
    if (static_cast<std::uint32_t>(m_currentAttribute + 1) >=
        Current().firstAttribute + Current().attributeCount) {
        return S_FALSE;
    }
    ++m_currentAttribute;
    return S_OK;
}

HRESULT CXmlReader::MoveToElement() {
    if (m_currentAttribute < 0) return S_FALSE;
    m_currentAttribute = -1;
    return S_OK;
}

HRESULT CXmlReader::GetLineNumber(std::uint32_t* line) {
    if (line == nullptr) return E_POINTER;
    *line = m_current >= 0 ? m_positions.At(Current().offset).line : m_failureLine;
    return S_OK;
}

HRESULT CXmlReader::GetLinePosition(std::uint32_t* column) {
    if (column == nullptr) return E_POINTER;
    *column = m_current >= 0 ? m_positions.At(Current().offset).column : m_failureColumn;
    return S_OK;
}

HRESULT CreateXmlReader(REFIID iid, void** reader, void* malloc) {
    if (reader == nullptr) return E_POINTER;
    if (malloc != nullptr) return E_INVALIDARG;
    auto* created = new CXmlReader;
    const HRESULT hr = created->QueryInterface(iid, reader);
    created->Release();
    return hr;
}
