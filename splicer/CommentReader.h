// SPDX-License-Identifier: MIT
// The reading pass that every comment format shares: opening the file, setting up the XML
// reader, the node loop with its traces and failures, and the walk over attributes. The
// formats chosen by the root element supply what elements, texts and attributes do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/FileStream.h"
#include "platform/XmlLite.h"
#include "splicer/CommentFormat.h"
#include "splicer/MarkupCapture.h"

class CommentReader {
public:
    using Name = CommentFormat::Name;
    // The formats that read a document, given its root element's local name; none refuses
    // the document. The first element of the document is its root.
    using ChooseFormats = std::function<std::vector<CommentFormat*>(Name root)>;

    // Reads the file at path once, handing its nodes to the formats chosen by its root. 0 when
    // the node loop ran to its end (also an early end at malformed input), -1 after a traced
    // failure to open or set up the file or to fetch a name or value, and when no format reads
    // the root, and when options' progress callback stops the read. result, when given,
    // receives why the reading ended.
    long Read(const CString& path, const ChooseFormats& choose, SplicerReadResult* result,
              const SplicerReadOptions& options);
    // The same for a file opened already, whose first bytes head were read from stream before
    // (empty when it reads from the start).
    long Read(FileStream* stream, std::string head, const ChooseFormats& choose,
              SplicerReadResult* result, const SplicerReadOptions& options);
    // Ends the read in progress after the current node, as a complete one: Read returns 0
    // with status SPLICER_E_STOPPED. For a target that wants no more.
    void Stop() { m_stopped = true; }
    // Hands the document after the current node to the first of the chosen formats alone: for
    // when the others' records can no longer be used.
    void KeepFirstFormat() { m_keepFirstFormat = true; }

private:
    long Read(const CString* path, FileStream* opened, std::string head,
              const ChooseFormats& choose, SplicerReadResult* result,
              const SplicerReadOptions& options);
    long Run(const CString* path, FileStream* opened, std::string head,
             const SplicerReadOptions& options, SplicerReadResult& outcome);
    HRESULT HandleNode(XmlNodeType type);
    HRESULT HandleElement();
    HRESULT HandleEndElement();
    HRESULT HandleContent(const char16_t* format, bool cdata);
    HRESULT HandleProcessingInstruction();
    HRESULT HandleDeclaration();
    // Where ReadAttributes puts the attributes beside its traces.
    enum class Into { Nothing, Formats, Markup };
    HRESULT ReadAttributes(Into into);
    // The start of an element inside or at the start of a kept one.
    HRESULT CaptureElement(Name name);
    // True when the only format keeps the XML comment or processing instruction met now.
    bool KeepsOtherNode() const;
    // Hands the markup captured to the only format.
    void DeliverKept();
    Name Prefix();
    HRESULT GetName(const char16_t** prefix, std::uint32_t* prefixLength, Name* name);
    // Gets the node's name and traces it with the format that fits whether it has a prefix.
    HRESULT GetTracedName(const char16_t* withPrefix, const char16_t* withoutPrefix, Name* name);
    HRESULT GetValue(const char16_t** value, std::uint32_t* length);
    HRESULT Failed(HRESULT hr, const char16_t* format);
    void TracePosition(SplicerReadResult& outcome);
    void ExpectComments(FileStream& stream);

    IXmlReader* m_reader = nullptr;
    MarkupCapture m_capture;
    const ChooseFormats* m_choose = nullptr;
    std::vector<CommentFormat*> m_formats;
    bool m_rootSeen = false;
    CString m_root;
    HRESULT m_failure = S_OK;
    bool m_trace = false;
    bool m_stopped = false;
    bool m_keepFirstFormat = false;
};
