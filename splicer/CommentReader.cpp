// SPDX-License-Identifier: MIT
#include "splicer/CommentReader.h"

#include <new>

#include "common/FileStream.h"
#include "platform/Trace.h"
#include "platform/XmlSetup.h"
#include "splicer/CommentInput.h"
#include "splicer/ReadProgress.h"

namespace {

// After this many nodes (a MB or two of a file) each format's comments so far tell how many the
// whole file holds, from the part of the file read.
constexpr std::uint32_t kSampleNodes = 1 << 16;

}  // namespace

long CommentReader::Read(const CString& path, const ChooseFormats& choose,
                         SplicerReadResult* result, const SplicerReadOptions& options) {
    return Read(&path, nullptr, std::string(), choose, result, options);
}

long CommentReader::Read(FileStream* stream, std::string head, const ChooseFormats& choose,
                         SplicerReadResult* result, const SplicerReadOptions& options) {
    return Read(nullptr, stream, std::move(head), choose, result, options);
}

long CommentReader::Read(const CString* path, FileStream* opened, std::string head,
                         const ChooseFormats& choose, SplicerReadResult* result,
                         const SplicerReadOptions& options) {
    SplicerReadResult outcome;
    m_choose = &choose;
    m_formats.clear();
    m_rootSeen = false;
    m_stopped = false;
    m_keepFirstFormat = false;
    m_root.Empty();
    m_capture = MarkupCapture();
    long status = -1;
    try {
        status = Run(path, opened, std::move(head), options, outcome);
        if (m_capture.Active()) {
            m_capture.CloseAll();
            DeliverKept();
        }
        for (CommentFormat* format : m_formats) format->Finish();
    } catch (const std::bad_alloc&) {
        // The read ends where memory ran out, as a failure; nothing passes the library's
        // boundary but the status.
        outcome.status = E_OUTOFMEMORY;
        outcome.line = outcome.column = 0;
    }
    for (CommentFormat* format : m_formats) format->Report(outcome);
    outcome.root = m_root;
    m_choose = nullptr;
    m_formats.clear();
    m_reader = nullptr;
    if (result) *result = outcome;
    return status;
}

long CommentReader::Run(const CString* path, FileStream* opened, std::string head,
                        const SplicerReadOptions& options, SplicerReadResult& outcome) {
    // The switch cannot change during one pass on this thread, so it is read once.
    m_trace = IsTraceEnabled();

    // Declared so that the reader goes first, then the inputs, then the stream (closing the file).
    CComPtr<FileStream> stream;
    CComPtr<CommentInput> text;
    CComPtr<IUnknown> input;
    CComPtr<IXmlReader> reader;
    HRESULT hr = S_OK;
    if (opened) {
        opened->AddRef();
        *&stream = opened;
    } else if (FAILED(hr = FileStream::OpenForRead(*path, &stream))) {
        outcome.notOpened = true;
        outcome.status = Failed(hr, u"Error creating file reader, error is %08.8lx\n");
        return -1;
    }
    *&text = new CommentInput(stream.Get(), std::move(head));
    hr = SetUpXmlReader(text.Get(), TraceEnd::LineBreak, reader, input);
    if (FAILED(hr)) {
        m_failure = hr;
        outcome.status = hr;
        return -1;
    }

    m_reader = reader.Get();
    XmlNodeType type = XmlNodeType_None;
    ReadProgress progress(options, *stream.Get());
    bool goOn = progress.Start();
    std::uint32_t nodes = 0;
    while (goOn && (hr = reader->Read(&type)) == S_OK) {
        if (FAILED(HandleNode(type))) {
            outcome.status = m_failure;
            TracePosition(outcome);
            progress.Finish();
            return -1;
        }
        goOn = progress.Node();
        if (++nodes == kSampleNodes) ExpectComments(*stream.Get());
        if (m_keepFirstFormat && m_formats.size() > 1) m_formats.resize(1);
        if (m_stopped) {
            progress.Finish();
            outcome.status = SPLICER_E_STOPPED;
            return 0;
        }
    }
    if (!goOn) {
        outcome.status = SPLICER_E_CANCELLED;
        TracePosition(outcome);
        return -1;
    }
    progress.Finish();
    // S_FALSE is the end of the document; a failure ends the pass early with what was read.
    if (FAILED(hr)) {
        outcome.status = hr;
        TracePosition(outcome);
        if (text->Empty()) {
            outcome.status = SPLICER_E_EMPTYFILE;
            outcome.line = outcome.column = 0;
        } else if (hr == XML_E_ENCODING && text->ErrorLine() > 0) {
            outcome.line = text->ErrorLine();
            outcome.column = text->ErrorColumn();
        }
    }
    return 0;
}

// The bytes read so far run ahead of the nodes handled by at most a chunk and the XML reader's
// queue, so the guess is a little low; a tenth more makes up for it.
void CommentReader::ExpectComments(FileStream& stream) {
    std::uint64_t position = 0;
    STATSTG statistics;
    if (FAILED(stream.Seek(0, STREAM_SEEK_CUR, &position)) || position == 0 ||
        FAILED(stream.Stat(&statistics, 0)) || statistics.cbSize <= position)
        return;
    const double scale = static_cast<double>(statistics.cbSize) / static_cast<double>(position);
    for (CommentFormat* format : m_formats) {
        if (format->Count() > 0)
            format->Expect(
                static_cast<std::size_t>(static_cast<double>(format->Count()) * scale * 1.1));
    }
}

void CommentReader::TracePosition(SplicerReadResult& outcome) {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    if (SUCCEEDED(m_reader->GetLineNumber(&line))) outcome.line = line;
    if (SUCCEEDED(m_reader->GetLinePosition(&column))) outcome.column = column;
}

HRESULT CommentReader::HandleNode(XmlNodeType type) {
    switch (type) {
        case XmlNodeType_Element:
            return HandleElement();
        case XmlNodeType_Text:
        case XmlNodeType_Whitespace:
            return HandleContent(u"Text: >%s<\n", false);
        case XmlNodeType_CDATA:
            return HandleContent(u"CDATA: %s\n", true);
        case XmlNodeType_ProcessingInstruction:
            return HandleProcessingInstruction();
        case XmlNodeType_Comment: {
            const char16_t* value = nullptr;
            std::uint32_t length = 0;
            HRESULT hr = GetValue(&value, &length);
            if (FAILED(hr)) return hr;
            if (m_trace) Trace(u"Comment: %s\n", value);
            if (m_capture.Active() || KeepsOtherNode()) {
                m_capture.Comment(std::u16string_view(value, length));
                if (!m_capture.Active()) DeliverKept();
            }
            return hr;
        }
        case XmlNodeType_EndElement:
            return HandleEndElement();
        case XmlNodeType_XmlDeclaration:
            return HandleDeclaration();
        default:
            return S_OK;
    }
}

HRESULT CommentReader::GetTracedName(const char16_t* withPrefix, const char16_t* withoutPrefix,
                                     Name* name) {
    const char16_t* prefix = nullptr;
    std::uint32_t prefixLength = 0;
    const HRESULT hr = GetName(&prefix, &prefixLength, name);
    if (FAILED(hr) || !m_trace) return hr;
    if (prefixLength > 0) {
        Trace(withPrefix, prefix, name->data());
    } else {
        Trace(withoutPrefix, name->data());
    }
    return hr;
}

HRESULT CommentReader::HandleElement() {
    Name name;
    HRESULT hr = GetTracedName(u"Element: %s:%s\n", u"Element: %s\n", &name);
    if (FAILED(hr)) return hr;
    if (!m_rootSeen) {
        m_rootSeen = true;
        m_root = CString(std::u16string(name));
        m_formats = (*m_choose)(name);
        if (m_formats.empty()) {
            m_failure = SPLICER_E_UNKNOWNROOT;
            return m_failure;
        }
    }
    if (m_capture.Active()) return CaptureElement(name);
    for (CommentFormat* format : m_formats) format->StartElement(name);
    if (m_formats.size() == 1 && m_formats[0]->KeepsElement()) return CaptureElement(name);
    hr = ReadAttributes(Into::Formats);
    if (FAILED(hr)) {
        Trace(u"Error writing attributes, error is %08.8lx\n", hr);
        return hr;
    }
    if (m_reader->IsEmptyElement()) {
        if (m_trace) Trace(u" (empty)");
        for (CommentFormat* format : m_formats) format->EndEmptyElement();
    }
    return S_OK;
}

HRESULT CommentReader::CaptureElement(Name name) {
    m_capture.StartElement(Prefix(), name);
    const HRESULT hr = ReadAttributes(Into::Markup);
    if (FAILED(hr)) {
        Trace(u"Error writing attributes, error is %08.8lx\n", hr);
        return hr;
    }
    const bool empty = m_reader->IsEmptyElement();
    if (empty && m_trace) Trace(u" (empty)");
    m_capture.EndStartTag(empty);
    if (!m_capture.Active()) DeliverKept();
    return S_OK;
}

bool CommentReader::KeepsOtherNode() const {
    return m_formats.size() == 1 && m_formats[0]->KeepsOtherNode();
}

void CommentReader::DeliverKept() {
    if (m_formats.empty()) return;
    std::u16string markup = m_capture.TakeMarkup();
    m_formats[0]->Kept(std::move(markup), m_capture.TakeText());
}

CommentFormat::Name CommentReader::Prefix() {
    const char16_t* prefix = nullptr;
    std::uint32_t length = 0;
    if (FAILED(m_reader->GetPrefix(&prefix, &length)) || prefix == nullptr) return Name();
    return Name(prefix, length);
}

HRESULT CommentReader::HandleEndElement() {
    Name name;
    const HRESULT hr = GetTracedName(u"End Element: %s:%s\n", u"End Element: %s\n", &name);
    if (FAILED(hr)) return hr;
    if (m_capture.Active()) {
        m_capture.EndElement();
        if (!m_capture.Active()) DeliverKept();
        return S_OK;
    }
    for (CommentFormat* format : m_formats) format->EndElement(name);
    return S_OK;
}

HRESULT CommentReader::HandleContent(const char16_t* format, bool cdata) {
    const char16_t* value = nullptr;
    std::uint32_t length = 0;
    HRESULT hr = GetValue(&value, &length);
    if (FAILED(hr)) return hr;
    if (m_trace) Trace(format, value);
    if (m_capture.Active()) {
        m_capture.Content(std::u16string_view(value, length), cdata);
        return S_OK;
    }
    for (CommentFormat* each : m_formats) each->Content(value, length, cdata);
    return S_OK;
}

HRESULT CommentReader::HandleProcessingInstruction() {
    const char16_t* name = nullptr;
    std::uint32_t nameLength = 0;
    HRESULT hr = m_reader->GetLocalName(&name, &nameLength);
    if (FAILED(hr)) return Failed(hr, u"Error getting name, error is %08.8lx\n");
    const char16_t* value = nullptr;
    std::uint32_t length = 0;
    hr = GetValue(&value, &length);
    if (FAILED(hr)) return hr;
    if (m_trace) Trace(u"Processing Instruction name:%s value:%s\n", name, value);
    if (m_capture.Active() || KeepsOtherNode()) {
        m_capture.ProcessingInstruction(Name(name, nameLength), Name(value, length));
        if (!m_capture.Active()) DeliverKept();
    }
    return S_OK;
}

HRESULT CommentReader::HandleDeclaration() {
    if (m_trace) Trace(u"XmlDeclaration\n");
    HRESULT hr = ReadAttributes(Into::Nothing);
    if (FAILED(hr)) {
        Trace(u"Error writing attributes, error is %08.8lx\n", hr);
        return hr;
    }
    return S_OK;
}

// Walks the attributes of the current node, tracing each and handing it on as into says.
// S_FALSE when there are none; -1 after a traced failure (m_failure holds why).
HRESULT CommentReader::ReadAttributes(Into into) {
    HRESULT hr = m_reader->MoveToFirstAttribute();
    if (hr == S_FALSE) return S_FALSE;
    if (FAILED(hr)) {
        Failed(hr, u"Error moving to first attribute, error is %08.8lx\n");
        return -1;
    }
    if (into == Into::Formats) {
        for (CommentFormat* format : m_formats) format->BeginAttributes();
    }
    do {
        const char16_t* prefix = nullptr;
        std::uint32_t prefixLength = 0;
        Name name;
        const char16_t* value = nullptr;
        std::uint32_t length = 0;
        if (FAILED(GetName(&prefix, &prefixLength, &name)) || FAILED(GetValue(&value, &length))) {
            return -1;
        }
        // GetName fetches the prefix only for traces; the formats and the markup get it always.
        const Name prefixName = m_trace ? Name(prefix, prefixLength) : Prefix();
        if (m_trace) {
            if (prefixLength > 0) {
                Trace(u"%s:%s=\"%s\" ", prefix, name.data(), value);
            } else {
                Trace(u"%s=\"%s\" ", name.data(), value);
            }
        }
        if (into == Into::Formats) {
            for (CommentFormat* format : m_formats)
                format->Attribute(prefixName, name, value, length);
        } else if (into == Into::Markup) {
            m_capture.Attribute(prefixName, name, std::u16string_view(value, length));
        }
    } while (m_reader->MoveToNextAttribute() == S_OK);
    return S_OK;
}

HRESULT CommentReader::GetName(const char16_t** prefix, std::uint32_t* prefixLength, Name* name) {
    // The prefix is only ever traced; the formats go by local names.
    HRESULT hr = m_trace ? m_reader->GetPrefix(prefix, prefixLength) : S_OK;
    if (FAILED(hr)) return Failed(hr, u"Error getting prefix, error is %08.8lx\n");
    const char16_t* localName = nullptr;
    std::uint32_t length = 0;
    hr = m_reader->GetLocalName(&localName, &length);
    if (FAILED(hr)) return Failed(hr, u"Error getting local name, error is %08.8lx\n");
    *name = Name(localName, length);
    return S_OK;
}

HRESULT CommentReader::GetValue(const char16_t** value, std::uint32_t* length) {
    HRESULT hr = m_reader->GetValue(value, length);
    if (FAILED(hr)) return Failed(hr, u"Error getting value, error is %08.8lx\n");
    return S_OK;
}

// Traces a failure with its code and keeps the code as the reason the pass ended.
HRESULT CommentReader::Failed(HRESULT hr, const char16_t* format) {
    Trace(format, hr);
    m_failure = hr;
    return hr;
}
