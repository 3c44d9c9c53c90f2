// The site-format writer: m_SourceSubs as an information element of data elements, written
// to a new file beside the target that replaces it only once everything is on disk.
#include "common/AtomicFile.h"
#include "platform/Trace.h"
#include "platform/XmlLite.h"
#include "splicer/Splicer.h"

namespace {

// A result code as %08.8lx prints it.
unsigned long Code(HRESULT hr) { return static_cast<std::uint32_t>(hr); }

// Traces a failed writer call by its kind of method; returns hr.
HRESULT Checked(HRESULT hr, const char16_t* method) {
    if (FAILED(hr)) Trace(u"Error, Method: %s, error is %08.8lx\n", method, Code(hr));
    return hr;
}

HRESULT StartElement(IXmlWriter* writer, const char16_t* name) {
    return Checked(writer->WriteStartElement(nullptr, name, nullptr), u"WriteStartElement");
}

HRESULT EndElement(IXmlWriter* writer) {
    return Checked(writer->WriteFullEndElement(), u"WriteFullEndElement");
}

// The writer takes NUL-terminated texts, so a text holding a NUL would be cut there without a
// word; XML cannot carry that character, so such a text is refused like the others it cannot.
HRESULT WriteText(IXmlWriter* writer, const CString& text, bool cdata) {
    if (text.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteString");
    const char16_t* units = text.GetString();
    return Checked(cdata ? writer->WriteCData(units) : writer->WriteString(units), u"WriteString");
}

HRESULT WriteTextElement(IXmlWriter* writer, const char16_t* name, const CString& text) {
    HRESULT hr = StartElement(writer, name);
    if (SUCCEEDED(hr)) hr = WriteText(writer, text, false);
    if (SUCCEEDED(hr)) hr = EndElement(writer);
    return hr;
}

HRESULT WriteAttribute(IXmlWriter* writer, const char16_t* name, const CString& value) {
    if (value.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteString");
    return Checked(writer->WriteAttributeString(nullptr, name, nullptr, value.GetString()),
                   u"WriteString");
}

// One data element: playTime, message with its three style attributes, times.
HRESULT WriteRecord(IXmlWriter* writer, const ZobexSubEx& sub) {
    HRESULT hr = StartElement(writer, u"data");
    if (SUCCEEDED(hr)) hr = WriteTextElement(writer, u"playTime", sub.playTime);
    if (SUCCEEDED(hr)) hr = StartElement(writer, u"message");
    if (SUCCEEDED(hr)) hr = WriteAttribute(writer, u"fontsize", sub.style.fontsize);
    if (SUCCEEDED(hr)) hr = WriteAttribute(writer, u"color", sub.style.color);
    if (SUCCEEDED(hr)) hr = WriteAttribute(writer, u"mode", sub.style.mode);
    if (SUCCEEDED(hr)) hr = WriteText(writer, sub.message, sub.isCData != 0);
    if (SUCCEEDED(hr)) hr = EndElement(writer);
    if (SUCCEEDED(hr)) hr = WriteTextElement(writer, u"times", sub.times);
    if (SUCCEEDED(hr)) hr = EndElement(writer);
    return hr;
}

// Writes the document through a writer set up over stream; 0, or the failure code after a
// traced failure.
HRESULT WriteDocument(FileStream* stream, const std::vector<ZobexSubEx>& subs) {
    // Declared so that the writer goes before its output.
    CComPtr<IUnknown> output;
    CComPtr<IXmlWriter> writer;
    HRESULT hr = CreateXmlWriter(IID_IXmlWriter, reinterpret_cast<void**>(&writer), nullptr);
    if (FAILED(hr)) {
        Trace(u"Error creating xml writer, error is %08.8lx\n", Code(hr));
        return hr;
    }
    hr = CreateXmlWriterOutputWithEncodingName(stream, nullptr, u"utf-8", &output);
    if (FAILED(hr)) {
        Trace(u"Error creating xml writer output, error is %08.8lx\n", Code(hr));
        return hr;
    }
    hr = writer->SetOutput(output.Get());
    if (FAILED(hr)) {
        Trace(u"Error setting output for writer, error is %08.8lx\n", Code(hr));
        return hr;
    }
    hr = writer->SetProperty(XmlWriterProperty_Indent, 1);
    if (FAILED(hr)) {
        Trace(u"Error setting indent property in writer, error is %08.8lx\n", Code(hr));
        return hr;
    }
    hr = Checked(writer->WriteStartDocument(XmlStandalone_Omit), u"WriteStartDocument");
    if (SUCCEEDED(hr)) hr = StartElement(writer.Get(), u"information");
    for (size_t i = 0; i < subs.size() && SUCCEEDED(hr); ++i)
        hr = WriteRecord(writer.Get(), subs[i]);
    if (SUCCEEDED(hr)) hr = Checked(writer->WriteEndDocument(), u"WriteEndDocument");
    if (SUCCEEDED(hr)) hr = Checked(writer->Flush(), u"Flush");
    return FAILED(hr) ? hr : S_OK;
}

// Records the failed step in result; returns -1.
int Failure(SplicerWriteResult& result, SplicerWriteResult::Step step, HRESULT hr) {
    result.step = step;
    result.status = hr;
    return -1;
}

}  // namespace

int CSplicer::WriteToFile(CString path) {
    SplicerWriteResult result;
    return WriteToFile(std::move(path), result);
}

int CSplicer::WriteToFile(CString path, SplicerWriteResult& result) {
    result = SplicerWriteResult();
    AtomicFile file(std::move(path));
    CComPtr<FileStream> stream;
    HRESULT hr = file.Open(&stream);
    if (FAILED(hr)) {
        Trace(u"Error creating file writer, error is %08.8lx\n", Code(hr));
        return Failure(result, SplicerWriteResult::Creating, hr);
    }
    // On any failure the file's destructor removes the new file and the target stays.
    hr = WriteDocument(stream.Get(), m_SourceSubs);
    if (FAILED(hr)) return Failure(result, SplicerWriteResult::Writing, hr);
    stream.Reset();
    hr = file.Flush();
    if (FAILED(hr)) {
        Trace(u"Error writing file, error is %08.8lx\n", Code(hr));
        return Failure(result, SplicerWriteResult::Writing, hr);
    }
    hr = file.Commit();
    if (FAILED(hr)) {
        Trace(u"Error replacing file, error is %08.8lx\n", Code(hr));
        result.completeCopy = file.CompleteCopy();
        return Failure(result, SplicerWriteResult::Replacing, hr);
    }
    return 0;
}
