// SPDX-License-Identifier: MIT
#include "splicer/CommentWriter.h"

#include <new>

#include "common/AtomicFile.h"
#include "platform/Trace.h"
#include "platform/XmlSetup.h"

namespace {

// Records the failed step in result; returns -1.
int Failure(SplicerWriteResult& result, SplicerWriteResult::Step step, HRESULT hr) {
    result.step = step;
    result.status = hr;
    return -1;
}

}  // namespace

HRESULT CommentWriter::Checked(HRESULT hr, const char16_t* method) {
    if (FAILED(hr)) Trace(u"Error, Method: %s, error is %08.8lx\n", method, hr);
    return hr;
}

HRESULT CommentWriter::StartElement(const char16_t* name) {
    return Checked(m_writer->WriteStartElement(nullptr, name, nullptr), u"WriteStartElement");
}

HRESULT CommentWriter::EndElement() {
    return Checked(m_writer->WriteFullEndElement(), u"WriteFullEndElement");
}

// The writer takes NUL-terminated texts, so a text holding a NUL would be cut there without a
// word; XML cannot carry that character, so such a text is refused like the others it cannot.
HRESULT CommentWriter::WriteText(const CString& text, bool cdata) {
    if (text.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteString");
    const char16_t* units = text.GetString();
    return Checked(cdata ? m_writer->WriteCData(units) : m_writer->WriteString(units),
                   u"WriteString");
}

HRESULT CommentWriter::WriteTextElement(const char16_t* name, const CString& text) {
    HRESULT hr = StartElement(name);
    if (SUCCEEDED(hr)) hr = WriteText(text, false);
    if (SUCCEEDED(hr)) hr = EndElement();
    return hr;
}

HRESULT CommentWriter::WriteAttribute(const char16_t* name, const CString& value) {
    if (value.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteString");
    return Checked(m_writer->WriteAttributeString(nullptr, name, nullptr, value.GetString()),
                   u"WriteString");
}

// Writes the document through a writer set up over stream; 0, or the failure code after a
// traced failure.
HRESULT CommentWriter::WriteDocument(FileStream* stream) {
    // Declared so that the writer goes before its output.
    CComPtr<IUnknown> output;
    CComPtr<IXmlWriter> writer;
    HRESULT hr = SetUpXmlWriter(stream, TraceEnd::LineBreak, writer, output);
    if (FAILED(hr)) return hr;
    m_writer = writer.Get();
    hr = Checked(writer->WriteStartDocument(XmlStandalone_Omit), u"WriteStartDocument");
    if (SUCCEEDED(hr)) hr = WriteRoot();
    if (SUCCEEDED(hr)) hr = Checked(writer->WriteEndDocument(), u"WriteEndDocument");
    if (SUCCEEDED(hr)) hr = Checked(writer->Flush(), u"Flush");
    m_writer = nullptr;
    return FAILED(hr) ? hr : S_OK;
}

int CommentWriter::Write(CString path, SplicerWriteResult& result) {
    result = SplicerWriteResult();
    try {
        return WriteFile(std::move(path), result);
    } catch (const std::bad_alloc&) {
        // The new file went with the unwinding; nothing passes the library's boundary but the
        // status.
        return Failure(result, SplicerWriteResult::Writing, E_OUTOFMEMORY);
    }
}

int CommentWriter::WriteFile(CString path, SplicerWriteResult& result) {
    AtomicFile file(std::move(path));
    CComPtr<FileStream> stream;
    HRESULT hr = file.Open(&stream);
    if (FAILED(hr)) {
        Trace(u"Error creating file writer, error is %08.8lx\n", hr);
        return Failure(result, SplicerWriteResult::Creating, hr);
    }
    // On any failure the file's destructor removes the new file and the target stays.
    hr = WriteDocument(stream.Get());
    if (FAILED(hr)) return Failure(result, SplicerWriteResult::Writing, hr);
    stream.Reset();
    hr = file.Flush();
    if (FAILED(hr)) {
        Trace(u"Error writing file, error is %08.8lx\n", hr);
        return Failure(result, SplicerWriteResult::Writing, hr);
    }
    hr = file.Commit();
    if (FAILED(hr)) {
        Trace(u"Error replacing file, error is %08.8lx\n", hr);
        result.completeCopy = file.CompleteCopy();
        result.oldCopy = file.OldCopy();
        return Failure(result, SplicerWriteResult::Replacing, hr);
    }
    return 0;
}
