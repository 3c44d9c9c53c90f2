// SPDX-License-Identifier: MIT
#include "splicer/NicoReader.h"

#include <array>

#include "platform/Trace.h"
#include "splicer/CommentReader.h"
#include "splicer/RecordSet.h"

namespace {

using namespace std::string_view_literals;

struct Command {
    std::u16string_view token;
    const char16_t* value;
};

constexpr std::array<Command, 3> kPositions{{
    {u"naka", u"3"},
    {u"ue", u"5"},
    {u"shita", u"4"},
}};

constexpr std::array<Command, 3> kSizes{{
    {u"big", u"3"},
    {u"medium", u"2"},
    {u"small", u"1"},
}};

constexpr std::array<Command, 24> kColours{{
    {u"white", u"0xFFFFFF"},      {u"red", u"0xFF0000"},
    {u"pink", u"0xFF8080"},       {u"orange", u"0xFFCC00"},
    {u"yellow", u"0xFFFF00"},     {u"green", u"0x00FF00"},
    {u"cyan", u"0x00FFFF"},       {u"blue", u"0x0000FF"},
    {u"purple", u"0xC000FF"},     {u"niconicowhite", u"0xCCCC99"},
    {u"truered", u"0xCC0033"},    {u"passionorange", u"0xFF6600"},
    {u"madyellow", u"0x999900"},  {u"elementalgreen", u"0x00CC66"},
    {u"marineblue", u"0x33FFFC"}, {u"nobleviolet", u"0x6633CC"},
    {u"black", u"0x000000"},      {u"white2", u"0xCCCC99"},
    {u"red2", u"0xCC0033"},       {u"orange2", u"0xFF6600"},
    {u"yellow2", u"0x999900"},    {u"green2", u"0x00CC66"},
    {u"blue2", u"0x33FFFC"},      {u"purple2", u"0x6633CC"},
}};

// Stores the table's value for token into field unless the field is decided already.
template <size_t N>
void Decide(const std::array<Command, N>& table, std::u16string_view token, CString& field,
            bool& decided) {
    if (decided) return;
    for (const Command& command : table) {
        if (command.token == token) {
            field = command.value;
            decided = true;
            return;
        }
    }
}

}  // namespace

void NicoReader::StartElement(Name name) {
    if (name == u"packet"sv) {
        m_inPacket = true;
    } else if (name == u"chat"sv) {
        m_inChat = true;
    }
}

void NicoReader::BeginAttributes() { SetNiconicoDefaults(m_record.style); }

void NicoReader::Attribute(Name, Name name, const char16_t* value, std::uint32_t length) {
    if (name == u"date"sv) {
        m_record.times.str().assign(value, length);
    } else if (name == u"vpos"sv) {
        m_record.playTime.str().assign(value, length);
    } else if (name == u"mail"sv) {
        ApplyCommands(std::u16string_view(value, length));
    }
}

void NicoReader::Content(const char16_t* value, std::uint32_t length, bool) {
    if (m_inPacket && m_inChat) m_record.message.str().assign(value, length);
}

void NicoReader::EndElement(Name name) {
    if (name == u"packet"sv) {
        m_inPacket = false;
    } else if (name == u"chat"sv) {
        m_inChat = false;
        AppendRecord();
    }
}

template <class Each>
void ApplyMailCommands(std::u16string_view mail, SubStyle& style, Each&& each) {
    bool position = false;
    bool size = false;
    bool colour = false;
    size_t at = 0;
    while (at < mail.size()) {
        if (mail[at] == u' ') {
            ++at;
            continue;
        }
        size_t end = mail.find(u' ', at);
        if (end == std::u16string_view::npos) end = mail.size();
        std::u16string_view token = mail.substr(at, end - at);
        at = end;
        each(token);
        Decide(kPositions, token, style.mode, position);
        Decide(kSizes, token, style.fontsize, size);
        Decide(kColours, token, style.color, colour);
    }
}

void ApplyMailCommands(std::u16string_view mail, SubStyle& style) {
    ApplyMailCommands(mail, style, [](std::u16string_view) {});
}

void SetNiconicoDefaults(SubStyle& style) {
    style.fontsize = u"2";
    style.mode = u"3";
    style.color = u"0xFFFFFF";
}

void NicoReader::ApplyCommands(std::u16string_view mail) {
    ApplyMailCommands(mail, m_record.style, [this](std::u16string_view token) {
        if (Tracing()) Trace(u"Resulting token: %s\n", std::u16string(token).c_str());
    });
}

long CNicoSplicer::OpenXml(CString path, std::vector<ZobexSubEx>& set, SplicerReadResult* result,
                           const SplicerReadOptions& options) {
    RecordSet target(set);
    NicoReader niconico(target);
    return CommentReader().Read(
        path, [&niconico](CommentFormat::Name) { return std::vector<CommentFormat*>{&niconico}; },
        result, options);
}
