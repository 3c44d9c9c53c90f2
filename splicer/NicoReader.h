// SPDX-License-Identifier: MIT
// The Niconico reader: one record per chat element, its play time, posting time and display
// commands from the vpos, date and mail attributes, its text from the chat's content.
#pragma once

#include "splicer/CommentFormat.h"

// The default style of a comment with attributes: medium, scrolling, white.
void SetNiconicoDefaults(SubStyle& style);
// Splits a mail value at blanks (U+0020 only) and sets style from its display commands: within
// it the first token of each table decides that table's field.
void ApplyMailCommands(std::u16string_view mail, SubStyle& style);

class NicoReader final : public CommentFormat {
public:
    using CommentFormat::CommentFormat;

    void StartElement(Name name) override;
    // Any element with attributes starts from the default style.
    void BeginAttributes() override;
    void Attribute(Name prefix, Name name, const char16_t* value, std::uint32_t length) override;
    void Content(const char16_t* value, std::uint32_t length, bool cdata) override;
    // A chat's end appends its record whether or not a packet is open.
    void EndElement(Name name) override;

private:
    // Splits the mail value at blanks (U+0020 only); within it the first token of each table
    // decides that table's field.
    void ApplyCommands(std::u16string_view mail);

    bool m_inPacket = false;
    bool m_inChat = false;
};
