// SPDX-License-Identifier: MIT
#include "tunecraft/ConfigXmlReader.h"

#include "common/FileStream.h"
#include "platform/Trace.h"
#include "platform/WideNumber.h"
#include "platform/XmlSetup.h"
#include "tunecraft/ExecutableFolder.h"

namespace {

constexpr const char16_t* kVersion = u"1.41";

// The names that are neither a group's key nor in a key table.
constexpr const char16_t* kStructureNames[] = {
    u"Version", u"Download", u"Translation", u"View",      u"Repair", u"DefaultSavePath",
    u"Column",  u"ServerIP", u"Url",         u"IsDefault", u"Name",   u"Width",
};

int ReadInt(const CString& text) { return WideToLong(text.GetString(), nullptr, 10); }

}  // namespace

ConfigXmlReader::ConfigXmlReader(CFetchloreDoc* document) : m_config(document) {
    m_config.m_SavePaths.clear();
    m_config.m_ColumnNames.clear();
    m_config.m_ColumnWidths.clear();
    for (const char16_t* name : kStructureNames) m_open[name] = false;
    for (const SettingKey& key : kDownloadKeys) m_open[key.name] = false;
    for (const SettingKey& key : kTranslationKeys) m_open[key.name] = false;
    for (const SettingKey& key : kRepairKeys) m_open[key.name] = false;
}

int ConfigXmlReader::Read(const CString& path) {
    CComPtr<FileStream> stream;
    HRESULT hr = FileStream::OpenForRead(path, &stream);
    if (FAILED(hr)) {
        Trace(u"Error creating file reader, error is %08.8lx", hr);
        return -1;
    }
    // Declared so that the reader goes before its input.
    CComPtr<IUnknown> input;
    CComPtr<IXmlReader> reader;
    if (FAILED(SetUpXmlReader(stream.Get(), TraceEnd::None, reader, input))) return -1;

    // The end of the document and an error in it both end the reading; what came before
    // counts.
    XmlNodeType type;
    while (reader->Read(&type) == S_OK) {
        int result = 0;
        switch (type) {
            case XmlNodeType_Element:
                result = OnElement(*reader.Get());
                break;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
            case XmlNodeType_Whitespace:
                result = OnText(*reader.Get());
                break;
            case XmlNodeType_EndElement:
                result = OnEndElement(*reader.Get());
                break;
            case XmlNodeType_ProcessingInstruction:
                result = OnProcessingInstruction(*reader.Get());
                break;
            case XmlNodeType_Comment:
                result = OnComment(*reader.Get());
                break;
            case XmlNodeType_DocumentType:
                Trace(u"DOCTYPE is not printed\n");
                break;
            case XmlNodeType_XmlDeclaration:
                Trace(u"XmlDeclaration\n");
                break;
            default:
                break;
        }
        if (result != 0) return -1;
    }
    ApplyDefaults();
    return 0;
}

int ConfigXmlReader::OnElement(IXmlReader& reader) {
    const char16_t* name = nullptr;
    if (GetName(reader, u"Element", &name) != 0) return -1;
    if (auto mark = m_open.find(name); mark != m_open.end()) mark->second = true;
    EmptyTextKey(name);
    if (reader.IsEmptyElement()) {
        Trace(u" (empty)");
        // An empty-element tag has no end node: it closes here, as <Url></Url> would.
        CloseElement(name);
    }
    return 0;
}

int ConfigXmlReader::OnEndElement(IXmlReader& reader) {
    const char16_t* name = nullptr;
    if (GetName(reader, u"End Element", &name) != 0) return -1;
    CloseElement(name);
    return 0;
}

int ConfigXmlReader::OnText(IXmlReader& reader) {
    const char16_t* value = nullptr;
    const HRESULT hr = reader.GetValue(&value, nullptr);
    if (FAILED(hr)) {
        Trace(u"Error getting value, error is %08.8lx", hr);
        return -1;
    }
    Trace(u"Text: >%s<\n", value);
    return ApplyText(value) ? 0 : -1;
}

int ConfigXmlReader::OnProcessingInstruction(IXmlReader& reader) {
    const char16_t* name = nullptr;
    HRESULT hr = reader.GetLocalName(&name, nullptr);
    if (FAILED(hr)) {
        Trace(u"Error getting name, error is %08.8lx", hr);
        return -1;
    }
    // The name lives until the next Read or Move, so GetValue leaves it valid.
    const char16_t* value = nullptr;
    hr = reader.GetValue(&value, nullptr);
    if (FAILED(hr)) {
        Trace(u"Error getting value, error is %08.8lx", hr);
        return -1;
    }
    Trace(u"Processing Instruction name:%s value:%s\n", name, value);
    return 0;
}

int ConfigXmlReader::OnComment(IXmlReader& reader) {
    const char16_t* value = nullptr;
    const HRESULT hr = reader.GetValue(&value, nullptr);
    if (FAILED(hr)) {
        Trace(u"Error getting value, error is %08.8lx", hr);
        return -1;
    }
    Trace(u"Comment: %s\n", value);
    return 0;
}

int ConfigXmlReader::GetName(IXmlReader& reader, const char16_t* label, const char16_t** name) {
    const char16_t* prefix = nullptr;
    std::uint32_t prefixLength = 0;
    HRESULT hr = reader.GetPrefix(&prefix, &prefixLength);
    if (FAILED(hr)) {
        Trace(u"Error getting prefix, error is %08.8lx", hr);
        return -1;
    }
    hr = reader.GetLocalName(name, nullptr);
    if (FAILED(hr)) {
        Trace(u"Error getting local name, error is %08.8lx", hr);
        return -1;
    }
    if (prefixLength > 0)
        Trace(u"%s: %s:%s\n", label, prefix, *name);
    else
        Trace(u"%s: %s\n", label, *name);
    return 0;
}

bool ConfigXmlReader::ApplyText(const CString& value) {
    if (IsOpen(u"Version")) return value == kVersion;
    if (IsOpen(u"Download")) {
        if (IsOpen(u"ServerIP")) {
            m_config.m_ServerIP = value;
        } else if (IsOpen(u"DefaultSavePath")) {
            if (IsOpen(u"Url")) m_pendingFolder = value;
            if (IsOpen(u"IsDefault")) m_pendingDefault = ReadInt(value) != 0 ? 1 : 0;
        } else if (const SettingKey* key =
                       FirstOpenKey(kDownloadKeys.begin(), kDownloadKeys.end())) {
            ApplySetting(m_config, key->member, value);
        }
    } else if (IsOpen(u"Translation")) {
        if (const SettingKey* key = FirstOpenTranslationKey())
            ApplySetting(m_config, key->member, value);
    } else if (IsOpen(u"View")) {
        if (IsOpen(u"Column")) {
            if (IsOpen(u"Name"))
                m_pendingTitle = value;
            else if (IsOpen(u"Width"))
                m_pendingWidth = ReadInt(value);
        }
    } else if (IsOpen(u"Repair")) {
        if (const SettingKey* key = FirstOpenKey(kRepairKeys.begin(), kRepairKeys.end()))
            ApplySetting(m_config, key->member, value);
    }
    return true;
}

void ConfigXmlReader::EmptyTextKey(std::u16string_view name) {
    if (IsOpen(u"Version")) return;
    if (name == u"ServerIP" && IsOpen(u"Download"))
        m_config.m_ServerIP.Empty();
    else if (name == u"FontName" && !IsOpen(u"Download") && IsOpen(u"Translation"))
        m_config.m_FontName.Empty();
}

void ConfigXmlReader::CloseElement(std::u16string_view name) {
    if (auto mark = m_open.find(name); mark != m_open.end()) mark->second = false;
    if (name == u"DefaultSavePath") {
        m_config.m_SavePaths.push_back(m_pendingFolder);
        if (m_pendingDefault) {
            m_config.m_DefaultSavePathIndex = static_cast<int>(m_config.m_SavePaths.size()) - 1;
            m_pendingDefault = 0;
        }
    } else if (name == u"Column") {
        m_config.m_ColumnNames.push_back(m_pendingTitle);
        m_config.m_ColumnWidths.push_back(m_pendingWidth);
    }
}

void ConfigXmlReader::ApplyDefaults() {
    if (m_config.m_ColumnNames.empty()) SetDefaultColumns(m_config);
    if (m_config.m_SavePaths.empty()) {
        m_config.m_SavePaths = {GetExecutableFolder()};
        m_config.m_DefaultSavePathIndex = 0;
    }
}

bool ConfigXmlReader::IsOpen(std::u16string_view name) const {
    const auto mark = m_open.find(name);
    return mark != m_open.end() && mark->second;
}

const SettingKey* ConfigXmlReader::FirstOpenKey(const SettingKey* first,
                                                const SettingKey* last) const {
    for (; first != last; ++first)
        if (IsOpen(first->name)) return first;
    return nullptr;
}

const SettingKey* ConfigXmlReader::FirstOpenTranslationKey() const {
    // The font name comes first, then the three doubles, then the integers.
    for (const size_t kind : {2u, 1u, 0u})
        for (const SettingKey& key : kTranslationKeys)
            if (key.member.index() == kind && IsOpen(key.name)) return &key;
    return nullptr;
}
