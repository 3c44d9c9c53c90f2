// SPDX-License-Identifier: MIT
#include "platform/XmlSetup.h"

#include <string>

#include "platform/Trace.h"

namespace {

// Traces format (which takes the code as its one %08.8lx) with the line end; returns hr.
HRESULT TraceFailure(const char16_t* format, HRESULT hr, TraceEnd end) {
    std::u16string line = format;
    if (end == TraceEnd::LineBreak) line += u'\n';
    Trace(line.c_str(), hr);
    return hr;
}

}  // namespace

HRESULT SetUpXmlReader(IUnknown* stream, TraceEnd end, CComPtr<IXmlReader>& reader,
                       CComPtr<IUnknown>& input) {
    HRESULT hr = CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr);
    if (FAILED(hr)) return TraceFailure(u"Error creating xml reader, error is %08.8lx", hr, end);
    hr =
        CreateXmlReaderInputWithEncodingName(stream, nullptr, u"utf-8", false, u"c:\\temp", &input);
    if (FAILED(hr))
        return TraceFailure(u"Error creating xml reader with encoding code page, error is %08.8lx",
                            hr, end);
    hr = reader->SetInput(input.Get());
    if (FAILED(hr))
        return TraceFailure(u"Error setting input for reader, error is %08.8lx", hr, end);
    return S_OK;
}

HRESULT SetUpXmlWriter(IUnknown* stream, TraceEnd end, CComPtr<IXmlWriter>& writer,
                       CComPtr<IUnknown>& output) {
    HRESULT hr = CreateXmlWriter(IID_IXmlWriter, reinterpret_cast<void**>(&writer), nullptr);
    if (FAILED(hr)) return TraceFailure(u"Error creating xml writer, error is %08.8lx", hr, end);
    hr = CreateXmlWriterOutputWithEncodingName(stream, nullptr, u"utf-8", &output);
    if (FAILED(hr))
        return TraceFailure(
            u"Error creating xml writer output with encoding name, error is %08.8lx", hr, end);
    hr = writer->SetOutput(output.Get());
    if (FAILED(hr))
        return TraceFailure(u"Error setting output for writer, error is %08.8lx", hr, end);
    hr = writer->SetProperty(XmlWriterProperty_Indent, 1);
    if (FAILED(hr))
        return TraceFailure(u"Error setting indent property in writer, error is %08.8lx", hr, end);
    return S_OK;
}
