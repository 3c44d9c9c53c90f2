// SPDX-License-Identifier: MIT
// Reads the XML file into a fresh configuration, node by node.
#pragma once

#include <map>
#include <string_view>

#include "platform/XmlLite.h"
#include "tunecraft/SettingKeys.h"
#include "tunecraft/Tunecraft.h"

class ConfigXmlReader {
public:
    // Starts from the defaults of a new configuration of document, with no save folder and
    // no column.
    explicit ConfigXmlReader(CFetchloreDoc* document);

    // Reads the file at path: 0, also when the document breaks off or is malformed (what came
    // before counts); -1 when the file cannot be read (with a diagnostic line) or its version
    // is not "1.41" (without one).
    int Read(const CString& path);
    // The configuration read; a file without columns or save folders gets the default ones.
    const CTunecraft& Result() const { return m_config; }

private:
    // Each returns 0, or -1 after tracing the failure.
    int OnElement(IXmlReader& reader);
    int OnEndElement(IXmlReader& reader);
    int OnText(IXmlReader& reader);
    int OnProcessingInstruction(IXmlReader& reader);
    int OnComment(IXmlReader& reader);
    // The element's name (and prefix), traced with label; -1 on failure.
    int GetName(IXmlReader& reader, const char16_t* label, const char16_t** name);
    // Applies a text value by the open elements; false for a version other than "1.41".
    bool ApplyText(const CString& value);
    // At the start of a text key's element where its text would count: the text is empty
    // until one follows, so that a value written empty reads back empty.
    void EmptyTextKey(std::u16string_view name);
    void CloseElement(std::u16string_view name);
    void ApplyDefaults();
    bool IsOpen(std::u16string_view name) const;
    const SettingKey* FirstOpenKey(const SettingKey* first, const SettingKey* last) const;
    const SettingKey* FirstOpenTranslationKey() const;

    CTunecraft m_config;
    // The names that count, each with whether it is open now.
    std::map<std::u16string_view, bool> m_open;
    CString m_pendingFolder;
    int m_pendingDefault = 0;
    CString m_pendingTitle;
    int m_pendingWidth = 100;
};
