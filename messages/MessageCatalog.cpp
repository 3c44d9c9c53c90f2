// SPDX-License-Identifier: MIT
#include "messages/MessageCatalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

// Reads the 32-bit words of a .mo file in the byte order its magic number gives.
class WordReader {
public:
    explicit WordReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Word(std::uint64_t offset, std::uint32_t& value) const {
        if (offset + 4 > m_bytes.size()) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + offset);
        value = m_bigEndian ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                               std::uint32_t(p[2]) << 8 | p[3])
                            : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                               std::uint32_t(p[1]) << 8 | p[0]);
        return true;
    }

    bool ReadMagic() {
        std::uint32_t magic = 0;
        if (!Word(0, magic)) return false;
        if (magic == kMagic) return true;
        m_bigEndian = true;
        return Word(0, magic) && magic == kMagic;
    }

    // The string that table entry index describes (length, then offset); up to its first NUL,
    // which separates a plural form from the singular.
    bool String(std::uint32_t table, std::uint32_t index, std::string_view& text) const {
        std::uint32_t length = 0, offset = 0;
        const std::uint64_t entry = table + std::uint64_t(index) * 8;
        if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
        if (std::uint64_t(offset) + length > m_bytes.size()) return false;
        text = m_bytes.substr(offset, length);
        text = text.substr(0, text.find('\0'));
        return true;
    }

private:
    std::string_view m_bytes;
    bool m_bigEndian = false;
};

}  // namespace

bool CMessageCatalog::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_messages.clear();
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    return LoadBytes(bytes);
}

bool CMessageCatalog::LoadBytes(std::string_view bytes) {
    m_messages.clear();
    WordReader reader(bytes);
    std::uint32_t count = 0, originals = 0, translations = 0;
    if (!reader.ReadMagic() || !reader.Word(8, count) || !reader.Word(12, originals) ||
        !reader.Word(16, translations))
        return false;
    std::unordered_map<std::string, std::string> messages;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view msgid, msgstr;
        if (!reader.String(originals, i, msgid) || !reader.String(translations, i, msgstr))
            return false;
        // The empty msgid holds the catalogue's header, not a message.
        if (!msgid.empty() && !msgstr.empty()) messages.emplace(msgid, msgstr);
    }
    m_messages = std::move(messages);
    return true;
}

const std::string* CMessageCatalog::Find(std::string_view msgid) const {
    auto it = m_messages.find(std::string(msgid));
    return it == m_messages.end() ? nullptr : &it->second;
}
