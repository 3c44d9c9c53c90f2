// SPDX-License-Identifier: MIT
// Reading a comment file of any known format: the reader chosen by the root element, the
// failures of files of no known format, and text in a declared legacy encoding.
#include <algorithm>
#include <fstream>

#include "platform/HResult.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class CommentFileTest : public SplicerTest {};

struct FileCase {
    const char* name;
    const char* bytes;
    long returned;
    long status;
    SplicerFormat format;
    const char16_t* root;
    // The first record's message, or null when no record is expected.
    const char16_t* message;
    unsigned line;  // where the reading stopped; 0 when it did not or no place is known
    unsigned column;
};

const FileCase kFileCases[] = {
    {"site", "<information><data><message>a</message></data></information>", 0, 0,
     SplicerFormat::Site, u"information", u"a", 0, 0},
    {"Niconico", "<packet><chat vpos=\"1\">a</chat></packet>", 0, 0, SplicerFormat::Niconico,
     u"packet", u"a", 0, 0},
    {"site root holding chats", "<information><packet><chat>a</chat></packet></information>", 0, 0,
     SplicerFormat::Niconico, u"information", u"a", 0, 0},
    {"packet root holding site data", "<packet><data><message>a</message></data></packet>", 0, 0,
     SplicerFormat::Site, u"packet", u"a", 0, 0},
    {"prefixed root",
     "<x:information xmlns:x=\"u\"><x:data><x:message>a</x:message></x:data>"
     "</x:information>",
     0, 0, SplicerFormat::Site, u"information", u"a", 0, 0},
    {"known root without comments", "<information/>", 0, 0, SplicerFormat::Niconico, u"information",
     nullptr, 0, 0},
    {"compact", "<i><chatid>7</chatid><d p=\"1.5,1,25\">x</d></i>", 0, 0, SplicerFormat::Compact,
     u"i", u"x", 0, 0},
    {"unknown root", "<tt><body><p begin=\"1.5s\">x</p></body></tt>", -1, SPLICER_E_UNKNOWNROOT,
     SplicerFormat::Unknown, u"tt", nullptr, 1, 1},
    {"root differs in case", "<Information><data/></Information>", -1, SPLICER_E_UNKNOWNROOT,
     SplicerFormat::Unknown, u"Information", nullptr, 1, 1},
    {"empty file", "", 0, SPLICER_E_EMPTYFILE, SplicerFormat::Unknown, u"", nullptr, 0, 0},
    {"white space only", " \n", 0, XML_E_MALFORMED, SplicerFormat::Unknown, u"", nullptr, 2, 1},
    {"declared Latin-1",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<information><data>"
     "<message>caf\xE9</message></data></information>",
     0, 0, SplicerFormat::Site, u"information", u"caf\u00E9", 0, 0},
    {"declared GBK holding UTF-8",
     "<?xml version='1.0' encoding='GBK'?><information><data>"
     "<message>\xE5\x89\x8D\xE6\x96\xB9</message></data></information>",
     0, 0, SplicerFormat::Site, u"information", u"\u524D\u65B9", 0, 0},
    {"declared encoding unknown",
     "<?xml version=\"1.0\" encoding=\"x-none\"?>\n<information>"
     "<data><message>\xE9</message></data></information>",
     0, XML_E_ENCODING, SplicerFormat::Niconico, u"information", nullptr, 2, 29},
    {"byte invalid in the declared encoding",
     "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"
     "<packet><chat>\x82</chat></packet>",
     0, XML_E_ENCODING, SplicerFormat::Niconico, u"packet", nullptr, 1, 57},
    {"UTF-8 cut off at the end",
     "<information><data><message>a</message></data></information>"
     "\xE5\x89",
     0, XML_E_ENCODING, SplicerFormat::Site, u"information", u"a", 1, 61},
    {"surrogate in UTF-8", "<information>\xED\xA0\x80</information>", 0, XML_E_ENCODING,
     SplicerFormat::Niconico, u"information", nullptr, 1, 14},
};

TEST_F(CommentFileTest, ReaderFollowsTheRootAndFailuresSayWhy) {
    TempFolder folder;
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("in.xml");
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        SplicerCommentFile file;
        SplicerReadResult result;
        EXPECT_EQ(ReadCommentFile(CString::FromUtf8(path), file, result), c.returned);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(file.format, c.format);
        EXPECT_EQ(result.root.str(), c.root);
        if (c.message) {
            ASSERT_EQ(file.subs.size(), 1u);
            EXPECT_EQ(file.subs[0].message.str(), c.message);
        } else {
            EXPECT_TRUE(file.subs.empty());
        }
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
    }
}

// The formats are read in one pass: one start and one end report for a Niconico file too.
TEST_F(CommentFileTest, FileIsReadOnce) {
    std::vector<std::uint64_t> reports;
    SplicerReadResult result;
    SplicerReadOptions options;
    options.progressContext = &reports;
    options.progress = [](void* context, std::uint64_t bytesRead, std::uint64_t) {
        static_cast<std::vector<std::uint64_t>*>(context)->push_back(bytesRead);
        return true;
    };
    SplicerCommentFile file;
    ASSERT_EQ(ReadCommentFile(Fixture("nico_chat_without_mail.xml"), file, result, options), 0);
    EXPECT_EQ(file.format, SplicerFormat::Niconico);
    ASSERT_EQ(file.subs.size(), 1u);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 0u), 1);
}

// The readers of one format keep reading any root, as they always have.
TEST_F(CommentFileTest, FormatReadersIgnoreTheRoot) {
    CNicoSplicer nico;
    ASSERT_EQ(nico.OpenSourceXml(Fixture("nico_chat_outside_packet.xml")), 0);
    EXPECT_EQ(nico.m_SourceSubs.size(), 1u);
    SplicerCommentFile file;
    SplicerReadResult result;
    EXPECT_EQ(ReadCommentFile(Fixture("nico_chat_outside_packet.xml"), file, result), -1);
    EXPECT_EQ(result.root.str(), u"root");
}

}  // namespace
