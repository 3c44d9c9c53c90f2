// What one comment format does with the nodes of a document: its elements, texts and
// attributes build records that it appends to its target set.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Trace.h"
#include "splicer/Splicer.h"

class CommentFormat {
public:
    using Name = std::u16string_view;

    // Appends the records it completes to set; traces its own steps while the library traces.
    explicit CommentFormat(std::vector<ZobexSubEx>& set) : m_set(set), m_trace(IsTraceEnabled()) {}
    virtual ~CommentFormat() = default;
    CommentFormat(const CommentFormat&) = delete;
    CommentFormat& operator=(const CommentFormat&) = delete;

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

    // The set the records go to.
    const std::vector<ZobexSubEx>& Set() const { return m_set; }

protected:
    // Appends the record under construction to the target set and clears the record.
    void AppendRecord() {
        m_set.push_back(std::move(m_record));
        m_record = ZobexSubEx{};
    }
    // True when this pass prints traces.
    bool Tracing() const { return m_trace; }

    ZobexSubEx m_record;

private:
    std::vector<ZobexSubEx>& m_set;
    bool m_trace;
};
