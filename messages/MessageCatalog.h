// SPDX-License-Identifier: MIT
// A message catalogue in gettext's compiled form (.mo), read without the C library's gettext,
// whose lookups depend on the process's locale being installed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class CMessageCatalog {
public:
    // Reads the catalogue at path, replacing what the object held. False, leaving it empty,
    // when the file cannot be read or is not a well-formed .mo file.
    bool Load(const std::string& path);
    // Reads a catalogue from the bytes of a .mo file; false, leaving it empty, when malformed.
    bool LoadBytes(std::string_view bytes);
    // The translation of msgid, or null when the catalogue has none (or an empty one).
    const std::string* Find(std::string_view msgid) const;
    bool IsEmpty() const { return m_messages.empty(); }

private:
    std::unordered_map<std::string, std::string> m_messages;
};
