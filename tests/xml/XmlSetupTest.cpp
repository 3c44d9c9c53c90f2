// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Trace.h"
#include "platform/XmlSetup.h"
#include "tests/xml/MemoryStream.h"

namespace {

// An object that is no stream: it refuses every interface, so setting up an input or an
// output over it fails at that step.
class NotAStream final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
};

// What fn printed on standard output with the traces on.
template <class Fn>
std::string Printed(Fn fn) {
    SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

HRESULT SetUpReader(IUnknown* stream, TraceEnd end) {
    CComPtr<IUnknown> input;
    CComPtr<IXmlReader> reader;
    return SetUpXmlReader(stream, end, reader, input);
}

HRESULT SetUpWriter(IUnknown* stream, TraceEnd end) {
    CComPtr<IUnknown> output;
    CComPtr<IXmlWriter> writer;
    return SetUpXmlWriter(stream, end, writer, output);
}

TEST(XmlSetup, FailedStepIsTracedOnceWithTheLibrarysLineEnd) {
    struct Case {
        const char* what;
        HRESULT (*setUp)(IUnknown*, TraceEnd);
        TraceEnd end;
        const char* trace;
    };
    const Case cases[] = {
        {"reader, line break", SetUpReader, TraceEnd::LineBreak,
         "Error creating xml reader with encoding code page, error is 80004002\n"},
        {"reader, no line break", SetUpReader, TraceEnd::None,
         "Error creating xml reader with encoding code page, error is 80004002"},
        {"writer, line break", SetUpWriter, TraceEnd::LineBreak,
         "Error creating xml writer output with encoding name, error is 80004002\n"},
        {"writer, no line break", SetUpWriter, TraceEnd::None,
         "Error creating xml writer output with encoding name, error is 80004002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotAStream notAStream;
        HRESULT hr = S_OK;
        EXPECT_EQ(Printed([&] { hr = c.setUp(&notAStream, c.end); }), c.trace);
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

TEST(XmlSetup, ReaderReadsTheStreamAsUtf8) {
    MemoryStream stream("<a>\xE5\xBC\xBE</a>");
    CComPtr<IUnknown> input;
    CComPtr<IXmlReader> reader;
    EXPECT_EQ(Printed([&] {
                  ASSERT_EQ(SetUpXmlReader(&stream, TraceEnd::LineBreak, reader, input), S_OK);
              }),
              "");
    XmlNodeType type;
    ASSERT_EQ(reader->Read(&type), S_OK);
    ASSERT_EQ(reader->Read(&type), S_OK);
    ASSERT_EQ(type, XmlNodeType_Text);
    const char16_t* value = nullptr;
    std::uint32_t length = 0;
    ASSERT_EQ(reader->GetValue(&value, &length), S_OK);
    EXPECT_EQ(std::u16string(value, length), u"\u5F3E");
}

TEST(XmlSetup, WriterIndentsAndWritesUtf8) {
    MemoryStream stream;
    {
        CComPtr<IUnknown> output;
        CComPtr<IXmlWriter> writer;
        ASSERT_EQ(SetUpXmlWriter(&stream, TraceEnd::None, writer, output), S_OK);
        ASSERT_EQ(writer->WriteStartDocument(XmlStandalone_Omit), S_OK);
        ASSERT_EQ(writer->WriteStartElement(nullptr, u"a", nullptr), S_OK);
        ASSERT_EQ(writer->WriteStartElement(nullptr, u"b", nullptr), S_OK);
        ASSERT_EQ(writer->WriteString(u"\u5F3E"), S_OK);
        ASSERT_EQ(writer->WriteEndDocument(), S_OK);
        ASSERT_EQ(writer->Flush(), S_OK);
    }
    EXPECT_EQ(stream.Written(),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>\n  <b>\xE5\xBC\xBE</b>\n"
              "</a>");
}

}  // namespace
