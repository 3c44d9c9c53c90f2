// SPDX-License-Identifier: MIT
#include "tunecraft/ConfigXmlWriter.h"

#include "common/AtomicFile.h"
#include "platform/Trace.h"
#include "platform/XmlSetup.h"
#include "tunecraft/SettingKeys.h"

namespace {

constexpr const char16_t* kVersion = u"1.41";

}  // namespace

int ConfigXmlWriter::Write(const CString& path) {
    // Each column is written with its title and its width; lists that differ in length
    // would leave a title without a width.
    if (m_config.m_ColumnNames.size() != m_config.m_ColumnWidths.size()) {
        Trace(u"Error, column titles and widths differ in number, error is %08.8lx", E_INVALIDARG);
        return -1;
    }
    AtomicFile target(path);
    CComPtr<FileStream> stream;
    HRESULT hr = target.Open(&stream);
    if (FAILED(hr)) {
        Trace(u"Error creating file writer, error is %08.8lx", hr);
        return -1;
    }
    CComPtr<IUnknown> output;
    CComPtr<IXmlWriter> writer;
    if (FAILED(SetUpXmlWriter(stream.Get(), TraceEnd::None, writer, output))) return -1;

    m_writer = writer.Get();
    m_failed = false;
    WriteDocument();
    m_writer = nullptr;
    if (m_failed) return -1;

    writer.Reset();
    output.Reset();
    stream.Reset();
    hr = target.Commit();
    if (FAILED(hr)) {
        Trace(u"Error replacing the file with the one written, error is %08.8lx", hr);
        if (!target.CompleteCopy().IsEmpty())
            Trace(u"The file written is kept as %s", target.CompleteCopy().GetString());
        if (!target.OldCopy().IsEmpty())
            Trace(u"The old file is kept as %s", target.OldCopy().GetString());
        return -1;
    }
    return 0;
}

void ConfigXmlWriter::WriteDocument() {
    if (!Check(m_writer->WriteStartDocument(XmlStandalone_Omit), u"WriteStartDocument")) return;
    StartElement(u"Configuration");
    WriteKey(u"Version", kVersion);

    StartElement(u"Download");
    WriteKey(u"ServerIP", m_config.m_ServerIP);
    for (size_t i = 0; i < m_config.m_SavePaths.size(); ++i) {
        StartElement(u"DefaultSavePath");
        WriteKey(u"Url", m_config.m_SavePaths[i], true);
        const bool isDefault = static_cast<int>(i) == m_config.m_DefaultSavePathIndex;
        WriteKey(u"IsDefault", isDefault ? u"1" : u"0", true);
        EndElement();
    }
    for (const SettingKey& key : kDownloadKeys)
        WriteKey(key.name, FormatSetting(m_config, key.member));
    EndElement();

    StartElement(u"Translation");
    for (const SettingKey& key : kTranslationKeys)
        WriteKey(key.name, FormatSetting(m_config, key.member));
    EndElement();

    StartElement(u"View");
    for (size_t i = 0; i < m_config.m_ColumnNames.size(); ++i) {
        StartElement(u"Column");
        WriteKey(u"Name", m_config.m_ColumnNames[i], true);
        CString width;
        width.Format(u"%i", m_config.m_ColumnWidths[i]);
        WriteKey(u"Width", width);
        EndElement();
    }
    EndElement();

    StartElement(u"Repair");
    for (const SettingKey& key : kRepairKeys)
        WriteKey(key.name, FormatSetting(m_config, key.member));
    EndElement();

    Call(&IXmlWriter::WriteEndDocument, u"WriteEndDocument");
    Call(&IXmlWriter::Flush, u"Flush");
}

void ConfigXmlWriter::WriteKey(const char16_t* name, const CString& value, bool cdata) {
    StartElement(name);
    // The writer takes NUL-terminated texts: a text holding a NUL would be cut there while the
    // write succeeded, so it is refused as a character XML cannot carry.
    if (!m_failed)
        Check(value.ContainsNul() ? XML_E_INVALIDCHAR
              : cdata             ? m_writer->WriteCData(value.GetString())
                                  : m_writer->WriteString(value.GetString()),
              u"WriteString");
    EndElement();
}

void ConfigXmlWriter::StartElement(const char16_t* name) {
    if (!m_failed) Check(m_writer->WriteStartElement(nullptr, name, nullptr), u"WriteStartElement");
}

void ConfigXmlWriter::EndElement() {
    Call(&IXmlWriter::WriteFullEndElement, u"WriteFullEndElement");
}

void ConfigXmlWriter::Call(HRESULT (IXmlWriter::*method)(), const char16_t* methodName) {
    if (!m_failed) Check((m_writer->*method)(), methodName);
}

bool ConfigXmlWriter::Check(HRESULT hr, const char16_t* methodName) {
    if (SUCCEEDED(hr)) return true;
    Trace(u"Error, Method: %s, error is %08.8lx", methodName, hr);
    m_failed = true;
    return false;
}
