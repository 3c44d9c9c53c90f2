// SPDX-License-Identifier: MIT
// The reader of compiled catalogues (.mo): both byte orders, the header entry, plural entries
// and files that are cut short or point outside themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "messages/MessageCatalog.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

void PutWord(std::string& bytes, size_t at, std::uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
}

// A .mo file holding the entries in order: header, original table, translation table, then
// the strings, each followed by a NUL.
std::string MoFile(const Entries& entries, bool bigEndian = false) {
    const size_t count = entries.size();
    const size_t originals = 28, translations = originals + 8 * count;
    std::string bytes(translations + 8 * count, '\0');
    PutWord(bytes, 0, 0x950412de, bigEndian);
    PutWord(bytes, 8, static_cast<std::uint32_t>(count), bigEndian);
    PutWord(bytes, 12, static_cast<std::uint32_t>(originals), bigEndian);
    PutWord(bytes, 16, static_cast<std::uint32_t>(translations), bigEndian);
    for (size_t i = 0; i < count; ++i) {
        const std::string* texts[] = {&entries[i].first, &entries[i].second};
        for (int t = 0; t < 2; ++t) {
            const size_t entry = (t == 0 ? originals : translations) + 8 * i;
            PutWord(bytes, entry, static_cast<std::uint32_t>(texts[t]->size()), bigEndian);
            PutWord(bytes, entry + 4, static_cast<std::uint32_t>(bytes.size()), bigEndian);
            bytes += *texts[t];
            bytes += '\0';
        }
    }
    return bytes;
}

const Entries kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"无法打开文件", "Cannot open the file "},
    {"条", ""},
    {std::string("one comment\0many comments", 25), std::string("1 条\0多条", 12)},
};

TEST(MessageCatalog, FindsTranslationsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        CMessageCatalog catalogue;
        ASSERT_TRUE(catalogue.LoadBytes(MoFile(kEntries, bigEndian)));
        ASSERT_NE(catalogue.Find("无法打开文件"), nullptr);
        EXPECT_EQ(*catalogue.Find("无法打开文件"), "Cannot open the file ");
        // The header is no message, an empty translation is none, and a plural entry is
        // found by its singular with its first form.
        EXPECT_EQ(catalogue.Find(""), nullptr);
        EXPECT_EQ(catalogue.Find("条"), nullptr);
        ASSERT_NE(catalogue.Find("one comment"), nullptr);
        EXPECT_EQ(*catalogue.Find("one comment"), "1 条");
        EXPECT_EQ(catalogue.Find("无法打开"), nullptr);
    }
}

TEST(MessageCatalog, RejectsMalformedFilesAndForgetsWhatItHeld) {
    const std::string good = MoFile(kEntries);
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    std::string tableOutside = good;
    PutWord(tableOutside, 16, static_cast<std::uint32_t>(good.size()), false);
    std::string stringOutside = good;
    PutWord(stringOutside, 28 + 8 + 4, static_cast<std::uint32_t>(good.size() - 2), false);
    std::string countTooLarge = good;
    PutWord(countTooLarge, 8, 1000, false);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"cut inside the header", good.substr(0, 10)},
        {"cut inside the strings", good.substr(0, good.size() - 5)},
        {"wrong magic number", wrongMagic},
        {"translation table beyond the end", tableOutside},
        {"string running past the end", stringOutside},
        {"more entries than the tables hold", countTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageCatalog catalogue;
        ASSERT_TRUE(catalogue.LoadBytes(good));
        EXPECT_FALSE(catalogue.LoadBytes(c.bytes));
        EXPECT_TRUE(catalogue.IsEmpty());
        EXPECT_EQ(catalogue.Find("无法打开文件"), nullptr);
    }
}

TEST(MessageCatalog, MissingFileLoadsNothing) {
    CMessageCatalog catalogue;
    ASSERT_TRUE(catalogue.LoadBytes(MoFile(kEntries)));
    EXPECT_FALSE(catalogue.Load(std::string(TEST_DATA_DIR) + "/messages/no_such_file.mo"));
    EXPECT_TRUE(catalogue.IsEmpty());
}

}  // namespace
