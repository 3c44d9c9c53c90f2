// SPDX-License-Identifier: MIT
// Converts UTF-8 text to an 8-bit code page through iconv.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

class AnsiEncoder {
public:
    // Opens the conversion to codePage (an iconv name); UTF-8 itself is passed through.
    explicit AnsiEncoder(std::string codePage);
    ~AnsiEncoder();
    AnsiEncoder(const AnsiEncoder&) = delete;
    AnsiEncoder& operator=(const AnsiEncoder&) = delete;

    // False when iconv does not know the code page.
    bool IsOpen() const;
    const std::string& CodePage() const { return m_codePage; }
    // Appends utf8, converted, to out. False when some character has no form in the code
    // page (or the input is not UTF-8); failed then receives that character.
    bool Convert(std::string_view utf8, std::string& out, char32_t& failed);

private:
    std::string m_codePage;
    bool m_passThrough = false;
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};
