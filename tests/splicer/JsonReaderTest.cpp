// SPDX-License-Identifier: MIT
// Reading the JSON comment files: every Niconico shape to the records the Niconico XML reader
// gives, dandanplay's, the fields kept beside the record, and where a broken file stops.
#include <filesystem>

#include "splicer/SplicerFormats.h"
#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class JsonReaderTest : public SplicerTest {};

struct ReadJson {
    long returned = 0;
    SplicerReadResult result;
    SplicerCommentFile file;
};

ReadJson Read(const std::string& path) {
    ReadJson read;
    read.returned = ReadCommentFile(CString::FromUtf8(path), read.file, read.result);
    return read;
}

std::string Attributes(const CompactExtra& extra) {
    std::string text;
    extra.ForEachAttribute([&](std::u16string_view name, std::u16string_view value) {
        text += Utf8(CString(name)) + "=" + Utf8(CString(value)) + " ";
    });
    return text;
}

// The same comment in each Niconico shape: vposMs 12345 is 1234.5 hundredths, the posting time
// in seconds, the commands as mail.
constexpr char kComment[] =
    R"({"id":"9","no":7,"vposMs":12345,"body":"text","commands":["184","ue","red","big"],)"
    R"("userId":"nvc:u1","isPremium":true,"score":-10,"postedAt":"2023-05-01T12:00:00+09:00"})";

struct ShapeCase {
    const char* name;
    std::string json;
    const char* fork;  // the fork kept, or "" for none
};

TEST_F(JsonReaderTest, EveryNiconicoShapeGivesTheSameRecord) {
    const std::string comment = kComment;
    const ShapeCase cases[] = {
        {"comment API response",
         R"({"meta":{"status":200},"data":{"globalComments":[{"source":"trunk","count":1}],)"
         R"("threads":[{"id":"1","fork":"owner","commentCount":1,"comments":[)" +
             comment + "]}]}}",
         "owner"},
        {"yt-dlp flat array", "[" + comment + "]", ""},
        {"nndownload file",
         R"({"globalComments":[],"threads":[{"fork":"main","comments":[)" + comment + "]}]}",
         "main"},
        {"fork after the comments", R"([{"comments":[)" + comment + R"(],"fork":"easy","id":1}])",
         "easy"},
    };
    TempFolder folder;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.File("a.json"), c.json);
        const ReadJson read = Read(folder.File("a.json"));
        ASSERT_EQ(read.returned, 0);
        EXPECT_EQ(read.result.status, 0);
        EXPECT_EQ(read.file.format, SplicerFormat::NiconicoJson);
        ASSERT_EQ(read.file.subs.size(), 1u);
        EXPECT_EQ(Describe(read.file.subs[0]),
                  Describe(Sub(u"1234.5", u"text", u"3", u"0xFF0000", u"5", u"1682910000")));
        const std::string fork = *c.fork ? std::string("fork=") + c.fork + " " : "";
        EXPECT_EQ(Attributes(read.file.extras[0]),
                  "mail=184 ue red big id=9 no=7 userId=nvc:u1 isPremium=1 score=-10 "
                  "postedAt=2023-05-01T12:00:00+09:00 " +
                      fork);
    }
}

TEST_F(JsonReaderTest, LegacyChatsAndDandanplay) {
    TempFolder folder;
    WriteBytes(folder.File("legacy.json"),
               R"([{"ping":{"content":"rs:0"}},{"thread":{"thread":"1"}},)"
               R"({"chat":{"thread":"1","no":3,"vpos":250,"date":1361103390,"mail":"184 shita",)"
               R"("user_id":"u","premium":1,"content":"old"}}])");
    const ReadJson legacy = Read(folder.File("legacy.json"));
    ASSERT_EQ(legacy.file.subs.size(), 1u);
    EXPECT_EQ(Describe(legacy.file.subs[0]),
              Describe(Sub(u"250", u"old", u"2", u"0xFFFFFF", u"4", u"1361103390")));
    EXPECT_EQ(Attributes(legacy.file.extras[0]),
              "thread=1 no=3 mail=184 shita user_id=u premium=1 ");

    WriteBytes(folder.File("dandan.json"),
               R"({"count":2,"comments":[{"cid":1,"p":"12.34,1,16777215,[BiliBili]abc","m":"a"},)"
               R"({"cid":2,"p":"3.5,5,255,u2","m":"b"}]})");
    const ReadJson dandan = Read(folder.File("dandan.json"));
    EXPECT_EQ(dandan.file.format, SplicerFormat::Dandanplay);
    ASSERT_EQ(dandan.file.subs.size(), 2u);
    EXPECT_EQ(Describe(dandan.file.subs[1]), Describe(Sub(u"3.5", u"b", u"25", u"255", u"5", u"")));
    EXPECT_EQ(Attributes(dandan.file.extras[0]), "user=[BiliBili]abc cid=1 ");
    EXPECT_EQ(SplicerRecordsOf(dandan.file.format), SplicerFormat::Site);
}

struct BrokenCase {
    const char* name;
    const char* json;
    long returned;
    long status;
    std::uint64_t offset;
    unsigned line;
    size_t comments;
};

TEST_F(JsonReaderTest, BrokenFilesSayWhereAndKeepWhatCameBefore) {
    const BrokenCase cases[] = {
        {"cut in the second comment", "[{\"vposMs\":1,\"body\":\"a\"},\n{\"vposMs\":2,\"bo", 0,
         SPLICER_E_BROKENJSON, 41, 2, 1},
        {"not UTF-8", "[{\"vposMs\":1,\"body\":\"\xFF\"}]", 0, SPLICER_E_BROKENJSON, 21, 1, 0},
        {"JSON of another kind", "{\"name\":\"x\",\"items\":[1,2]}", -1, SPLICER_E_UNKNOWNFORMAT, 0,
         0, 0},
    };
    TempFolder folder;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.File("a.json"), c.json);
        const ReadJson read = Read(folder.File("a.json"));
        EXPECT_EQ(read.returned, c.returned);
        EXPECT_EQ(read.result.status, c.status);
        EXPECT_EQ(read.result.offset, c.offset);
        EXPECT_EQ(read.result.line, c.line);
        EXPECT_EQ(read.file.subs.size(), c.comments);
    }
}

TEST_F(JsonReaderTest, RealNiconicoFiles) {
    if (!std::filesystem::exists(REAL_DATA_DIR)) GTEST_SKIP() << "no real data at " REAL_DATA_DIR;
    const struct {
        const char* name;
        size_t comments;
    } files[] = {{"nico_sm9_legacy.json", 954},
                 {"nico_nvcomment_owner_excerpt.json", 8},
                 {"nico_nvcomment_main_excerpt.json", 5}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const ReadJson read = Read(Utf8(RealFile(f.name)));
        EXPECT_EQ(read.result.status, 0);
        EXPECT_EQ(read.file.format, SplicerFormat::NiconicoJson);
        EXPECT_EQ(read.file.subs.size(), f.comments);
    }
}

}  // namespace
