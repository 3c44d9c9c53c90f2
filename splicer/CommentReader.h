// The reading pass that both comment formats share: opening the file, setting up the XML
// reader, the node loop with its traces and failures, and the walk over attributes. A format
// supplies what its elements, texts and attributes do to the record under construction.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/XmlLite.h"
#include "splicer/Splicer.h"

class CommentReader {
public:
    virtual ~CommentReader() = default;

    // Reads the file at path and appends one record per completed comment to set. 0 when the
    // node loop ran to its end (also an early end at malformed input), -1 after a traced
    // failure to open or set up the file or to fetch a name or value. result, when given,
    // receives why the reading ended.
    long Read(const CString& path, std::vector<ZobexSubEx>& set, SplicerReadResult* result);

protected:
    using Name = std::u16string_view;

    // An element starts; called after its name is traced and before its attributes are read.
    virtual void StartElement(Name name) = 0;
    // The element that just started has attributes; they follow.
    virtual void BeginAttributes() {}
    // One attribute of the element that just started.
    virtual void Attribute(Name name, const char16_t* value, std::uint32_t length) = 0;
    // Character data (cdata false, also white space) or a CDATA section.
    virtual void Content(const char16_t* value, std::uint32_t length, bool cdata) = 0;
    // An element ends.
    virtual void EndElement(Name name) = 0;
    // The element that just started, after its attributes, is an empty-element tag: no end
    // follows.
    virtual void EndEmptyElement() {}

    // Appends the record under construction to the target set and clears the record.
    void AppendRecord();
    // True when this pass prints traces.
    bool Tracing() const { return m_trace; }

    ZobexSubEx m_record;

private:
    long Run(const CString& path, SplicerReadResult& outcome);
    HRESULT HandleNode(XmlNodeType type);
    HRESULT HandleElement();
    HRESULT HandleEndElement();
    HRESULT HandleContent(const char16_t* format, bool cdata);
    HRESULT HandleProcessingInstruction();
    HRESULT HandleDeclaration();
    HRESULT ReadAttributes(bool intoRecord);
    HRESULT GetName(const char16_t** prefix, std::uint32_t* prefixLength, Name* name);
    // Gets the node's name and traces it with the format that fits whether it has a prefix.
    HRESULT GetTracedName(const char16_t* withPrefix, const char16_t* withoutPrefix, Name* name);
    HRESULT GetValue(const char16_t** value, std::uint32_t* length);
    HRESULT Failed(HRESULT hr, const char16_t* format);
    void TracePosition(SplicerReadResult& outcome);

    IXmlReader* m_reader = nullptr;
    std::vector<ZobexSubEx>* m_set = nullptr;
    HRESULT m_failure = S_OK;
    bool m_trace = false;
};
