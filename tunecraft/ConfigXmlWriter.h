// SPDX-License-Identifier: MIT
// Writes a configuration as the XML file.
#pragma once

#include "platform/XmlLite.h"
#include "tunecraft/Tunecraft.h"

class ConfigXmlWriter {
public:
    explicit ConfigXmlWriter(const CTunecraft& config) : m_config(config) {}

    // Writes the file at path and puts it in place only when all was written: 0, or -1 with a
    // diagnostic line and any existing file untouched.
    int Write(const CString& path);

private:
    void WriteDocument();
    void WriteKey(const char16_t* name, const CString& value, bool cdata = false);
    void StartElement(const char16_t* name);
    void EndElement();
    // Makes the call unless an earlier one failed; traces the first failure with the method.
    void Call(HRESULT (IXmlWriter::*method)(), const char16_t* methodName);
    bool Check(HRESULT hr, const char16_t* methodName);

    const CTunecraft& m_config;
    IXmlWriter* m_writer = nullptr;
    bool m_failed = false;
};
