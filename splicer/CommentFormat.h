// SPDX-License-Identifier: MIT
// What one comment format does with the nodes of a document: its elements, texts and
// attributes build records that it hands to its target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Trace.h"
#include "splicer/RecordTarget.h"

class CommentFormat {
public:
    using Name = std::u16string_view;

    // Hands the records it completes to target; traces its own steps while the library traces.
    explicit CommentFormat(RecordTarget& target) : m_target(target), m_trace(IsTraceEnabled()) {}
    virtual ~CommentFormat() = default;
    CommentFormat(const CommentFormat&) = delete;
    CommentFormat& operator=(const CommentFormat&) = delete;

    // An element starts; called after its name is traced and before its attributes are read.
    virtual void StartElement(Name name) = 0;
    // The element that just started has attributes; they follow.
    virtual void BeginAttributes() {}
    // One attribute of the element that just started, by its prefix (empty for none) and local
    // name.
    virtual void Attribute(Name prefix, Name name, const char16_t* value, std::uint32_t length) = 0;
    // Character data (cdata false, also white space) or a CDATA section.
    virtual void Content(const char16_t* value, std::uint32_t length, bool cdata) = 0;
    // An element ends.
    virtual void EndElement(Name name) = 0;
    // The element that just started, after its attributes, is an empty-element tag: no end
    // follows.
    virtual void EndEmptyElement() {}
    // The reading has ended, at the document's end or early.
    virtual void Finish() {}
    // Adds what this format learned beyond its records to the read's result, after Finish.
    virtual void Report(SplicerReadResult& /*result*/) const {}

    // True when the element that just started is to be kept whole: the reader then gives its
    // markup (attributes, texts and children) to Kept at its end instead of handing them on.
    // Asked only when this format is the only one reading the document.
    virtual bool KeepsElement() const { return false; }
    // True when an XML comment or a processing instruction met now is to be kept (given to
    // Kept); asked as for KeepsElement.
    virtual bool KeepsOtherNode() const { return false; }
    // The markup of a kept node, and for an element the last text directly inside it; at the
    // node's end, or at an early end of the document with the elements still open closed.
    virtual void Kept(std::u16string&& /*markup*/, std::u16string&& /*text*/) {}

    // The number of records handed to the target so far.
    std::size_t Count() const { return m_count; }
    // Passes a guess at the number of comments in the whole file on to the target.
    void Expect(std::size_t comments) { m_target.Expect(comments); }

protected:
    // Hands the record under construction with the default extra to the target and clears it.
    void AppendRecord() {
        CompactExtra extra;
        AppendRecord(extra);
    }
    // The same with the record's own extra.
    void AppendRecord(CompactExtra& extra) {
        m_target.Comment(m_record, extra);
        ++m_count;
        m_record = ZobexSubEx{};
    }
    RecordTarget& Target() { return m_target; }
    // True when this pass prints traces.
    bool Tracing() const { return m_trace; }

    ZobexSubEx m_record;

private:
    RecordTarget& m_target;
    std::size_t m_count = 0;
    bool m_trace;
};
