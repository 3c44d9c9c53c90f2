// SPDX-License-Identifier: MIT
// The formats told by their content rather than their XML root: protobuf segments read one,
// several or a folder at a time, and the messages for what breaks or is of no format.
#include "tests/tools/ToolTest.h"

namespace {

TEST_F(ToolTest, SegmentsConvertToCompactInPlayTimeOrder) {
    const std::string expected =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<i>\n"
        "  <d p=\"1.00000,5,25,16711680,1700000000,0,abcd1234,10,2\">first</d>\n"
        "  <d p=\"5.00000,1,25,16777215,1700000000,0,abcd1234,11,2\">second</d>\n"
        "  <d p=\"400.00000,1,25,16777215,1700000000,1,abcd1234,12,2\" action=\"picture:x\" "
        "colorful=\"60001\">third</d>\n</i>";
    const ToolResult result =
        Run({"convert", "{data}/segment_02.pb", "{data}/segment_01.pb", "-o", "{tmp}/out.xml"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadBytes(Scratch("out.xml")), expected);

    // A folder of segments reads as the segments named one by one.
    std::filesystem::create_directory(Scratch("video"));
    for (const char* name : {"segment_01.pb", "segment_02.pb"})
        std::filesystem::copy_file(Fixture(name), Scratch(std::string("video/") + name));
    ASSERT_EQ(Run({"convert", "{tmp}/video", "-o", "{tmp}/folder.xml"}).status, 0);
    EXPECT_EQ(ReadBytes(Scratch("folder.xml")), expected);

    // The compact file read back keeps every field: converting it again changes no byte.
    ASSERT_EQ(Run({"convert", "{tmp}/out.xml", "-o", "{tmp}/again.xml"}).status, 0);
    EXPECT_EQ(ReadBytes(Scratch("again.xml")), expected);

    const ToolResult info = Run({"info", "{tmp}/video"});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("格式：protobuf 分段\n弹幕：3 条\n"), std::string::npos) << info.out;
}

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;  // the standard error, "{data}/" standing for the fixtures
};

TEST_F(ToolTest, SegmentFailuresSayWhereAndWhy) {
    const MessageCase cases[] = {
        {"broken segment",
         {"convert", "{data}/segment_cut.pb", "-o", "{tmp}/out.xml"},
         1,
         "splicer: 文件“{data}/segment_cut.pb”没有读完（protobuf 数据损坏，中断于第 41 字节）。"
         "只载入了此前的 1 条弹幕；现在保存会丢掉文件其余的内容。"
         "加上 --allow-partial 可照样使用已读到的弹幕。\n"},
        {"a file among segments that is none",
         {"convert", "{data}/segment_01.pb", "{data}/site_five.xml", "-o", "{tmp}/out.xml"},
         1,
         "splicer: 无法读取文件“{data}/site_five.xml”：一起读入的几个文件必须都是 protobuf "
         "分段，这个文件（或文件夹里）不是。\n"},
        {"a file of no format",
         {"info", "{data}/../splicer/plain_text.txt"},
         1,
         "splicer: 无法读取文件“{data}/../splicer/plain_text.txt”：这不是已知格式的弹幕文件。"
         "能读的格式有：站点格式、Niconico、紧凑格式、protobuf 分段、Niconico JSON、弹弹play "
         "JSON。\n"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, Expand(c.message));
    }
    // --allow-partial keeps the comment before the break.
    const ToolResult partial =
        Run({"convert", "--allow-partial", "{data}/segment_cut.pb", "-o", "{tmp}/out.xml"});
    EXPECT_EQ(partial.status, 0);
    EXPECT_NE(ReadBytes(Scratch("out.xml")).find(">first</d>"), std::string::npos);
    EXPECT_EQ(ReadBytes(Scratch("out.xml")).find("second"), std::string::npos);
}

}  // namespace
