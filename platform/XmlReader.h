// SPDX-License-Identifier: MIT
// The pull XML reader on expat: parses ahead in chunks into a bounded queue of nodes and
// hands them out one by one.
#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/XmlComObject.h"
#include "platform/XmlLite.h"
#include "platform/XmlPositionTracker.h"

class CXmlReader final : public CXmlComObject<IXmlReader> {
public:
    CXmlReader() = default;
    // IUnknown and IID_IXmlReader; E_NOINTERFACE otherwise.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT SetInput(IUnknown* input) override;
    HRESULT Read(XmlNodeType* nodeType) override;
    HRESULT GetPrefix(const char16_t** prefix, std::uint32_t* length) override;
    HRESULT GetLocalName(const char16_t** name, std::uint32_t* length) override;
    HRESULT GetValue(const char16_t** value, std::uint32_t* length) override;
    bool IsEmptyElement() override;
    HRESULT MoveToFirstAttribute() override;
    HRESULT MoveToNextAttribute() override;
    HRESULT MoveToElement() override;
    HRESULT GetLineNumber(std::uint32_t* line) override;
    HRESULT GetLinePosition(std::uint32_t* column) override;

private:
    // A text of the node store: offset and length in m_chars, NUL-terminated there.
    struct Text {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Attribute {
        Text prefix;
        Text localName;
        Text value;
    };
    struct Node {
        XmlNodeType type = XmlNodeType_None;
        bool empty = false;
        // Byte offset of the node's first byte in the document.
        std::uint64_t offset = 0;
        Text prefix;
        Text localName;
        Text value;
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
    };
    // What the node at the end of the queue still takes: character data, a CDATA section's
    // content, or the next CDATA section right after the one that ended.
    enum class Open { None, Text, CData, CDataEnded };
    enum class Parse { Reading, Suspended, Finished };

    ~CXmlReader() override;

    void Reset();
    std::size_t ReadyCount() const { return m_nodes.size() - (m_open == Open::None ? 0 : 1); }
    void DropDeliveredNodes();
    void ParseStep();
    HRESULT ReadChunk(void* buffer, std::uint32_t* count);
    void Finish(HRESULT result);

    char16_t* Reserve(std::size_t units);
    void Grow(std::size_t needed);
    Text AppendText(const char* utf8, std::size_t count);
    void AppendName(const char* utf8, Text& prefix, Text& localName);
    void AppendToOpenNode(const char* utf8, std::size_t count);
    Node& PushNode(XmlNodeType type);
    void CloseOpenNode();
    void NodeReady();
    const Node& Current() const { return m_nodes[m_current]; }

    static void OnStartElement(void* self, const XML_Char* name, const XML_Char** attributes);
    static void OnEndElement(void* self, const XML_Char* name);
    static void OnCharacterData(void* self, const XML_Char* text, int count);
    static void OnStartCData(void* self);
    static void OnEndCData(void* self);
    static void OnComment(void* self, const XML_Char* text);
    static void OnProcessingInstruction(void* self, const XML_Char* target, const XML_Char* data);
    static void OnXmlDeclaration(void* self, const XML_Char* version, const XML_Char* encoding,
                                 int standalone);
    static void OnStartDoctype(void* self, const XML_Char* name, const XML_Char* systemId,
                               const XML_Char* publicId, int hasInternalSubset);
    static void OnDefault(void* self, const XML_Char* text, int count);

    IUnknown* m_input = nullptr;
    ISequentialStream* m_stream = nullptr;
    XML_Parser m_parser = nullptr;
    Parse m_parse = Parse::Finished;
    bool m_suspending = false;
    bool m_finalChunk = false;
    bool m_firstChunk = true;
    bool m_progress = false;
    std::size_t m_chunkSize = 0;
    // S_FALSE once the document ended, a failure code once it failed.
    HRESULT m_result = S_OK;
    std::uint32_t m_failureLine = 0;
    std::uint32_t m_failureColumn = 0;

    std::unique_ptr<char16_t[]> m_chars;
    std::size_t m_charCount = 0;
    std::size_t m_charCapacity = 0;
    std::vector<Node> m_nodes;
    std::vector<Attribute> m_attributes;
    // Every node pushed into an empty queue takes its position from the parser as the base,
    // so the positions of all nodes in the queue can be counted from the bytes kept there.
    CXmlPositionTracker m_positions;
    Open m_open = Open::None;
    bool m_openIsWhite = false;
    std::size_t m_lastElement = 0;

    // Index of the node handed out by Read, -1 before the first and after the last.
    std::ptrdiff_t m_current = -1;
    // Index of the current attribute in m_attributes, -1 when on the node itself.
    std::ptrdiff_t m_currentAttribute = -1;
};
