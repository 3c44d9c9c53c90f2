// SPDX-License-Identifier: MIT
// The Niconico reader: display commands, the format's corner cases, the real files.
#include <fstream>

#include "tests/RealData.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class NicoReaderTest : public SplicerTest {};

struct CommandCase {
    const char* mail;  // UTF-8, as it stands in the attribute
    const char16_t* mode;
    const char16_t* fontsize;
    const char16_t* color;
};

const CommandCase kCommandCases[] = {
    {"", u"3", u"2", u"0xFFFFFF"},
    {"   ", u"3", u"2", u"0xFFFFFF"},
    {"184", u"3", u"2", u"0xFFFFFF"},
    {"iPhone ue red big", u"5", u"3", u"0xFF0000"},
    {"shita ue", u"4", u"2", u"0xFFFFFF"},
    {"red blue", u"3", u"2", u"0xFF0000"},
    {"big small medium", u"3", u"3", u"0xFFFFFF"},
    {"  small   naka  pink ", u"3", u"1", u"0xFF8080"},
    {"RED Ue BIG", u"3", u"2", u"0xFFFFFF"},
    {"red\xE3\x80\x80", u"3", u"2", u"0xFFFFFF"},  // an ideographic space joins the token
    {"ue&#9;red", u"3", u"2", u"0xFFFFFF"},        // so does a tab
    {"#10C1D0 @7 ue local", u"5", u"2", u"0xFFFFFF"},
    {"medium", u"3", u"2", u"0xFFFFFF"},
    {"naka", u"3", u"2", u"0xFFFFFF"},
    {"white", u"3", u"2", u"0xFFFFFF"},
    {"orange", u"3", u"2", u"0xFFCC00"},
    {"yellow", u"3", u"2", u"0xFFFF00"},
    {"green", u"3", u"2", u"0x00FF00"},
    {"cyan", u"3", u"2", u"0x00FFFF"},
    {"blue", u"3", u"2", u"0x0000FF"},
    {"purple", u"3", u"2", u"0xC000FF"},
    {"black", u"3", u"2", u"0x000000"},
    {"niconicowhite", u"3", u"2", u"0xCCCC99"},
    {"white2", u"3", u"2", u"0xCCCC99"},
    {"truered", u"3", u"2", u"0xCC0033"},
    {"red2", u"3", u"2", u"0xCC0033"},
    {"passionorange", u"3", u"2", u"0xFF6600"},
    {"orange2", u"3", u"2", u"0xFF6600"},
    {"madyellow", u"3", u"2", u"0x999900"},
    {"yellow2", u"3", u"2", u"0x999900"},
    {"elementalgreen", u"3", u"2", u"0x00CC66"},
    {"green2", u"3", u"2", u"0x00CC66"},
    {"marineblue", u"3", u"2", u"0x33FFFC"},
    {"blue2", u"3", u"2", u"0x33FFFC"},
    {"nobleviolet", u"3", u"2", u"0x6633CC"},
    {"purple2", u"3", u"2", u"0x6633CC"},
};

// One chat per case in one file; each record's style must be its mail value's.
TEST_F(NicoReaderTest, DisplayCommandsGiveModeSizeAndColour) {
    TempFolder folder;
    const std::string path = folder.File("commands.xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<packet>";
        for (size_t i = 0; i < std::size(kCommandCases); ++i)
            out << "<chat vpos=\"" << i << "\" mail=\"" << kCommandCases[i].mail << "\">m</chat>";
        out << "</packet>";
    }
    CNicoSplicer nico;
    ASSERT_EQ(nico.OpenSourceXml(CString::FromUtf8(path)), 0);
    ASSERT_EQ(nico.m_SourceSubs.size(), std::size(kCommandCases));
    for (size_t i = 0; i < std::size(kCommandCases); ++i) {
        const CommandCase& c = kCommandCases[i];
        SCOPED_TRACE(std::string("mail=\"") + c.mail + "\"");
        const ZobexSubEx& sub = nico.m_SourceSubs[i];
        EXPECT_EQ(Utf8(sub.style.mode), Utf8(c.mode));
        EXPECT_EQ(Utf8(sub.style.fontsize), Utf8(c.fontsize));
        EXPECT_EQ(Utf8(sub.style.color), Utf8(c.color));
        EXPECT_EQ(Utf8(sub.playTime), std::to_string(i));
    }
}

struct ReadCase {
    const char* fixture;
    std::vector<ZobexSubEx> expected;
};

// Records list playTime (vpos), message, fontsize, color, mode, times (date).
const ReadCase kReadCases[] = {
    {"nico_chat_without_mail.xml", {Sub(u"250", u"plain", u"2", u"0xFFFFFF", u"3", u"1300000000")}},
    // A chat without attributes keeps what the record holds: nothing right after a comment,
    // the defaults after another element with attributes.
    {"nico_chat_without_attributes.xml",
     {Sub(u"1", u"a", u"2", u"0xFF0000", u"5", u"2"), Sub(u"", u"b", u"", u"", u"", u""),
      Sub(u"", u"c", u"2", u"0xFFFFFF", u"3", u"")}},
    {"nico_chat_outside_packet.xml", {Sub(u"7", u"", u"2", u"0xFFFFFF", u"4", u"8")}},
    // An empty-element chat yields nothing; its attributes pass to the next chat.
    {"nico_empty_chat_tag.xml", {Sub(u"1", u"kept", u"3", u"0xFFFFFF", u"5", u"2")}},
    // The last node of the text wins, and isCData stays 0.
    {"nico_message_several_nodes.xml",
     {Sub(u"1", u"c", u"2", u"0xFFFFFF", u"3", u""),
      Sub(u"2", u"only <cdata>", u"2", u"0xFFFFFF", u"3", u"")}},
    {"nico_truncated_in_third_chat.xml",
     {Sub(u"100", u"一", u"2", u"0xFFFFFF", u"5", u"1"),
      Sub(u"200", u"二", u"1", u"0x0000FF", u"3", u"2")}},
    {"empty_file.xml", {}},
    {"doctype_before_comments.xml", {}},
};

TEST_F(NicoReaderTest, FixturesReadAsTheFormatSays) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.fixture);
        CNicoSplicer nico;
        EXPECT_EQ(nico.OpenSourceXml(Fixture(c.fixture)), 0);
        ExpectRecords(nico.m_SourceSubs, c.expected);
        EXPECT_TRUE(nico.m_AddSubs.empty());
    }
}

TEST_F(NicoReaderTest, SiteFileGivesNoComments) {
    CNicoSplicer nico;
    EXPECT_EQ(nico.OpenSourceXml(Fixture("three_comments.xml")), 0);
    EXPECT_TRUE(nico.m_SourceSubs.empty());
}

TEST_F(NicoReaderTest, MissingFileFailsAndEmptiesTheSet) {
    CNicoSplicer nico;
    ASSERT_EQ(nico.OpenSourceXml(Fixture("nico_chat_without_mail.xml")), 0);
    StartTraces();
    SplicerReadResult result;
    EXPECT_EQ(nico.OpenSourceXml(Fixture("no_such_file.xml"), result), -1);
    EXPECT_EQ(StopTraces(), "Error creating file reader, error is 80070002\n");
    EXPECT_TRUE(result.notOpened);
    EXPECT_TRUE(nico.m_SourceSubs.empty());
}

TEST_F(NicoReaderTest, TracesShowAttributesAndEveryToken) {
    StartTraces();
    CNicoSplicer nico;
    nico.OpenSourceXml(Fixture("nico_empty_chat_tag.xml"));
    const std::string traces = StopTraces();
    EXPECT_EQ(traces,
              "Element: packet\n"
              "Element: chat\n"
              "vpos=\"1\" date=\"2\" mail=\"ue big\" Resulting token: ue\n"
              "Resulting token: big\n"
              "deleted=\"2\"  (empty)Element: chat\n"
              "Text: >kept<\n"
              "End Element: chat\n"
              "End Element: packet\n");
}

struct RealFileCase {
    const char* file;
    size_t count;
};

// The README's counts of chat elements, less the empty-element chats (deleted comments), which
// have no end tag and so yield no record.
const RealFileCase kRealFiles[] = {
    {"nico_sm23726371.xml", 184 - 3},
    {"nico_sm60_commands.xml", 1000},
    {"nico_sm14097905_threads.xml", 1020},
    {"nico_owner_thread.xml", 900},
};

TEST_F(NicoReaderTest, RealFilesGiveEveryComment) {
    REQUIRE_REAL_DATA();
    for (const RealFileCase& c : kRealFiles) {
        SCOPED_TRACE(c.file);
        CNicoSplicer nico;
        SplicerReadResult result;
        EXPECT_EQ(nico.OpenSourceXml(RealFile(c.file), result), 0);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(nico.m_SourceSubs.size(), c.count);
        // The site reader finds no data elements in them.
        CSplicer site;
        EXPECT_EQ(site.OpenSourceXml(RealFile(c.file)), 0);
        EXPECT_TRUE(site.m_SourceSubs.empty());
    }
}

TEST_F(NicoReaderTest, TracesOnOrOffGiveTheSameRecords) {
    REQUIRE_REAL_DATA();
    CNicoSplicer off;
    ASSERT_EQ(off.OpenSourceXml(RealFile("nico_sm60_commands.xml")), 0);
    StartTraces();
    CNicoSplicer on;
    const long status = on.OpenSourceXml(RealFile("nico_sm60_commands.xml"));
    const std::string traces = StopTraces();
    EXPECT_EQ(status, 0);
    ExpectRecords(on.m_SourceSubs, off.m_SourceSubs);
    EXPECT_NE(traces.find("mail=\"184 ue red big\" Resulting token: 184\nResulting token: ue\n"
                          "Resulting token: red\nResulting token: big\n"),
              std::string::npos);
}

TEST_F(NicoReaderTest, RealFilesConvertDisplayCommands) {
    REQUIRE_REAL_DATA();
    CNicoSplicer nico;
    ASSERT_EQ(nico.OpenSourceXml(RealFile("nico_sm60_commands.xml")), 0);
    ASSERT_EQ(nico.m_SourceSubs.size(), 1000u);
    // mail="184 shita red"
    ExpectRecords({nico.m_SourceSubs[73]}, {Sub(u"2709", u"※遊戯くんは勘違いしています", u"2",
                                                u"0xFF0000", u"4", u"1282290064")});
    // mail="184 ue red big", "184 ue green big", "184 ue black big"
    ExpectRecords(
        {nico.m_SourceSubs[79], nico.m_SourceSubs[80], nico.m_SourceSubs[161]},
        {Sub(u"2210", u"なに勘違いしているんだ", u"3", u"0xFF0000", u"5", u"1282322363"),
         Sub(u"2210", u"なに勘違いしているんだ.", u"3", u"0x00FF00", u"5", u"1282322395"),
         Sub(u"2332", u"なに勘違いしているんだ", u"3", u"0x000000", u"5", u"1285924906")});

    CNicoSplicer owner;
    ASSERT_EQ(owner.OpenSourceXml(RealFile("nico_owner_thread.xml")), 0);
    ASSERT_EQ(owner.m_SourceSubs.size(), 900u);
    // Entities in a script-like comment are resolved.
    EXPECT_GE(owner.m_SourceSubs[204].message.Find(u"while_kari(i < timeStep - 1"), 0);
    // mail="ue #10C1D0 @7 local": a colour code outside the table leaves the default colour.
    const ZobexSubEx& scripted = owner.m_SourceSubs[853];
    EXPECT_EQ(Utf8(scripted.style.mode), "5");
    EXPECT_EQ(Utf8(scripted.style.color), "0xFFFFFF");
    EXPECT_EQ(Utf8(scripted.playTime), "102");
}

}  // namespace
