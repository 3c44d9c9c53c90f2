// SPDX-License-Identifier: MIT
// splicer ass: inputs merged and filtered as merge and filter do, settings from either
// configuration file or the defaults with the options over them, the counts printed, and its
// usage and file errors.
#include <thread>

#include "ToolTest.h"
#include "tunecraft/Tunecraft.h"

namespace {

// The Dialogue lines of an ASS file.
std::vector<std::string> Events(const std::string& text) {
    std::vector<std::string> events;
    for (size_t at = text.find("\nDialogue: "); at != std::string::npos;
         at = text.find("\nDialogue: ", at + 1))
        events.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
    return events;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// An XML configuration file of another version.
constexpr char kOldXmlConfig[] = TEST_DATA_DIR "/tunecraft/version_1_4.cfg";

class AssCommandTest : public ToolTest {
protected:
    // An XML configuration file with UTF-8 output, a frame of 800 x 600 and an installed font.
    std::string XmlConfig() {
        CTunecraft config(nullptr);
        config.m_DefaultVideoWidth = 800;
        config.m_DefaultVideoHeight = 600;
        config.m_FontName = u"Noto Sans CJK SC";
        config.m_OutputIsUTF8 = 1;
        const std::string path = Scratch("CurrentConfig.cfg");
        EXPECT_EQ(config.WriteConfigureXml(CString::FromUtf8(path)), 0);
        return path;
    }
};

TEST_F(AssCommandTest, MergesFiltersAndCounts) {
    const std::string config = XmlConfig();
    // Five site comments (one of mode 5 at 60 s), three Niconico ones; merged, eight.
    const ToolResult all = Run({"ass", "{data}/site_five.xml", "{data}/nico_three.xml", "-o",
                                "{tmp}/all.ass", "--config", config});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "放置：8\n没有空位而丢掉：0\n按模式略去：0\n在视频开始之前结束：0\n");
    const std::string text = ReadBytes(Scratch("all.ass"));
    EXPECT_TRUE(Has(text, "PlayResX: 800\nPlayResY: 600\n"));
    EXPECT_TRUE(Has(text, "Style: Comment,Noto Sans CJK SC,"));
    const std::vector<std::string> events = Events(text);
    ASSERT_EQ(events.size(), 8u);
    // In order of time: the Niconico "white" at 0.5 s first, its size the medium one.
    EXPECT_TRUE(Has(events[0], "0:00:00.50,0:00:03.50,Comment,,0,0,0,,{\\move(")) << events[0];
    EXPECT_TRUE(Has(events[0], "}white")) << events[0];
    // The Niconico "big" one is the big size (37), not 3 pixels.
    for (const std::string& event : events)
        if (Has(event, "赤い")) {
            EXPECT_TRUE(Has(event, "\\fs37")) << event;
        }

    // The conditions of filter, applied in turn.
    const ToolResult some =
        Run({"ass", "{data}/site_five.xml", "{data}/nico_three.xml", "-o", "{tmp}/some.ass",
             "--config", config, "--contains", "abc", "--after", "50"});
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(some.out, "放置：2\n没有空位而丢掉：0\n按模式略去：0\n在视频开始之前结束：0\n");
    const std::vector<std::string> kept = Events(ReadBytes(Scratch("some.ass")));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(Has(kept[0], "0:01:39.90,") && Has(kept[0], "}abc")) << kept[0];
    // vpos 9999 reads as 100.0 s, as Siftwell rounds it.
    EXPECT_TRUE(Has(kept[1], "0:01:40.00,") && Has(kept[1], "}abc")) << kept[1];
}

TEST_F(AssCommandTest, SettingsFromEitherFileOrTheDefaultsAndOptionsOverThem) {
    const std::string textConfig = std::string(TEST_DATA_DIR) + "/tunecraft/utf8_lf.conf";
    CTunecraft fromText(nullptr);
    ASSERT_EQ(fromText.ReadConfigure(CString::FromUtf8(textConfig)), 0);
    ASSERT_NE(fromText.m_DefaultVideoWidth, 512);
    CString textSize;
    textSize.Format(u"PlayResX: %i\nPlayResY: %i\n", fromText.m_DefaultVideoWidth,
                    fromText.m_DefaultVideoHeight);
    struct Row {
        const char* name;
        std::vector<std::string> options;
        std::string expected;  // a part of the file
    };
    const Row rows[] = {
        {"the defaults", {}, "PlayResX: 512\nPlayResY: 384\n"},
        {"the plain-text file", {"--config", textConfig}, textSize.ToUtf8()},
        {"the XML file", {"--config", XmlConfig()}, "PlayResX: 800\nPlayResY: 600\n"},
        {"the size over the file",
         {"--config", XmlConfig(), "--size", "1280x720"},
         "PlayResX: 1280\nPlayResY: 720\n"},
        {"the font", {"--font", "Noto Sans CJK SC"}, "Style: Comment,Noto Sans CJK SC,25,"},
        {"the duration", {"--duration=5"}, "Dialogue: 0,0:00:01.50,0:00:06.50,"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const ToolResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(Has(ReadBytes(Scratch("out.ass")), row.expected));
    }
}

TEST_F(AssCommandTest, WritesToStandardOutputWithTheCountsOnStandardError) {
    const ToolResult result = Run({"ass", "{data}/site_five.xml", "-o", "-", "--font",
                                   "No Such Font Anywhere", "--size", "1920x1080"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "[Script Info]\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "PlayResX: 1920\nPlayResY: 1080\n"));
    EXPECT_EQ(Events(result.out).size(), 5u);
    EXPECT_TRUE(Has(result.err, "放置：5\n")) << result.err;
    // The missing font is reported, and the file names the one drawn in its place.
    EXPECT_TRUE(Has(result.err, "没有装字体“No Such Font Anywhere”，改用“")) << result.err;
    EXPECT_FALSE(Has(result.out, "No Such Font Anywhere"));
}

TEST_F(AssCommandTest, UsageAndFileErrors) {
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* message;  // expanded like the arguments
    };
    const Row rows[] = {
        {{"ass", "-o", "{tmp}/out.ass"}, 2, "缺少参数"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--opacity", "2"},
         2,
         "“--opacity”的值“2”不是 0 到 1"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--max-on-screen", "-1"},
         2,
         "“--max-on-screen”的值“-1”不是 0 到 100000"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--player-size", "0x5"},
         2,
         "“--player-size”的播放器宽度“0”不是 1 到 16384 像素"},
        {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--area", "0.5"},
         2,
         "只有 ass 和 play 能用“--area”"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--size", "1280"},
         2,
         "“--size”的值“1280”不是“宽x高”"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--size", "16385x100"},
         2,
         "“--size”的视频宽度“16385”不是 1 到 16384 像素"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--size", "100x0"},
         2,
         "“--size”的视频高度“0”不是 1 到 16384 像素"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--duration", "0"},
         2,
         "“--duration”的值“0”不是 0.01 到 3600 秒"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--duration", "1e20"},
         2,
         "“--duration”的值“1e20”不是 0.01 到 3600 秒"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--outline", "2.5"},
         2,
         "“--outline”的值“2.5”不是 0 到 50 像素"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--font="},
         2,
         "“--font”的值“”不是 1 到 255 个字符"},
        {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--size", "10x10"},
         2,
         "只有 ass 和 play 能用“--size”"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", "{tmp}/none.cfg"},
         1,
         "splicer: 无法读取配置文件“{tmp}/none.cfg”：文件打不开\n"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", kOldXmlConfig},
         1,
         "splicer: 无法读取配置文件“" TEST_DATA_DIR "/tunecraft/version_1_4.cfg”：不是 "
         "CurrentConfig.cfg"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", "{data}/not_xml.txt"},
         1,
         "splicer: 无法读取配置文件“{data}/not_xml.txt”：不是 zobex.conf"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", "/dev/zero"},
         1,
         "splicer: 无法读取配置文件“/dev/zero”：大于 16 MB，不会是配置文件\n"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", "{tmp}/"},
         1,
         "splicer: 无法读取配置文件“{tmp}/”：这是一个文件夹"},
        {{"ass", "{tmp}/missing.xml", "-o", "{tmp}/out.ass"},
         1,
         "splicer: 无法打开文件“{tmp}/missing.xml”"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/no/folder/out.ass"},
         1,
         "splicer: 无法写出字幕文件“{tmp}/no/folder/out.ass”：建立新文件时出错（文件或文件夹不存"
         "在）\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ToolResult result = Run(row.args);
        EXPECT_EQ(result.status, row.status);
        EXPECT_TRUE(Has(result.err, Expand(row.message))) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(std::filesystem::exists(Scratch("out.ass")));
    }
}

// An output that is one of the inputs, under any of its names, is refused before anything is
// read or written: the comments stay.
TEST_F(AssCommandTest, OutputThatIsAnInputIsRefused) {
    const std::string comments = ReadBytes(Fixture("site_five.xml"));
    WriteBytes(Scratch("a.xml"), comments);
    std::filesystem::create_hard_link(Scratch("a.xml"), Scratch("hard.xml"));
    std::filesystem::create_symlink("a.xml", Scratch("soft.xml"));
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"{tmp}/a.xml", "-o", "{tmp}/a.xml"},
         "splicer: 输出文件“{tmp}/a.xml”和输入文件“{tmp}/a.xml”是同一个文件，写出的字幕会替换掉弹"
         "幕\n"},
        {{"{data}/nico_three.xml", "{tmp}/a.xml", "-o", "{tmp}/hard.xml"},
         "“{tmp}/hard.xml”和输入文件“{tmp}/a.xml”"},
        {{"{tmp}/soft.xml", "-o", "{tmp}/a.xml"}, "“{tmp}/a.xml”和输入文件“{tmp}/soft.xml”"},
        {{"{tmp}/a.xml", "-o", "{tmp}/./a.xml"}, "“{tmp}/./a.xml”和输入文件“{tmp}/a.xml”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"ass"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolResult result = Run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(Has(result.err, Expand(c.message))) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadBytes(Scratch("a.xml")), comments);
        EXPECT_TRUE(std::filesystem::is_symlink(Scratch("soft.xml")));
        EXPECT_EQ(std::filesystem::hard_link_count(Scratch("a.xml")), 2u);
    }
}

// Written to a stream (standard output named as a file, a FIFO), the subtitles are all the
// stream gets: the summary goes to the standard error.
TEST_F(AssCommandTest, SummaryLeavesAStreamOutputAlone) {
    // A regular file keeps the summary on the standard output.
    const ToolResult toFile = Run({"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    const std::string summary = toFile.out;
    EXPECT_EQ(summary.rfind("放置：5\n没有空位而丢掉：0\n", 0), 0u) << summary;
    const std::string subtitles = ReadBytes(Scratch("out.ass"));

    const ToolResult toStdout = Run({"ass", "{data}/site_five.xml", "-o", "/dev/stdout"});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, subtitles);
    EXPECT_EQ(toStdout.err, summary);

    const std::string fifo = Scratch("pipe.ass");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadBytes(fifo); });
    const ToolResult toFifo = Run({"ass", "{data}/site_five.xml", "-o", fifo});
    reader.join();
    ASSERT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_EQ(received, subtitles);
    EXPECT_EQ(toFifo.out, "");
    EXPECT_EQ(toFifo.err, summary);
}

// A settings file in which neither form finds a setting is refused, naming it; a value outside
// its option's range is refused naming its key, as the command line refuses it.
TEST_F(AssCommandTest, SettingsFileThatIsNoneOrOutOfRangeIsRefused) {
    struct Row {
        const char* name;
        std::string content;
        const char* message;
    };
    const Row rows[] = {
        {"garbage", std::string("\x93\x01zz\0\xff", 6), "：不是 zobex.conf 那样的配置文件"},
        {"an empty file", "", "：不是 zobex.conf 那样的配置文件"},
        {"XML with another root", "<information><d p=\"1,1,25,1,1,0,0,0\">x</d></information>",
         "：不是 CurrentConfig.cfg 那样的 XML 配置文件"},
        {"UTF-16 XML", std::string("\xff\xfe<\0C\0>\0", 8),
         "：不是 CurrentConfig.cfg 那样的 XML 配置文件"},
        {"a huge video width",
         "<C><Translation><DefaultVideoWidth>2147483647</DefaultVideoWidth></Translation></C>",
         "中的值超出范围：“DefaultVideoWidth”的值“2147483647”不是 1 到 16384 像素"},
        {"a display time of 1e20",
         "<C><Translation><DisplayTimeNaka>1e20</DisplayTimeNaka></Translation></C>",
         "“DisplayTimeNaka”的值“1e+20”不是 0.01 到 3600 秒"},
        {"a huge line spacing and font size",
         "<C><Translation><LineSpacingSmall>2147483647</LineSpacingSmall><FontSizeBig>2147483647"
         "</FontSizeBig></Translation></C>",
         "“FontSizeBig”的值“2147483647”不是 1 到 1000 像素；“LineSpacingSmall”的值"},
        {"an empty font", "<C><Translation><FontName></FontName></Translation></C>",
         "“FontName”的值“”不是 1 到 255 个字符"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Scratch("settings.cfg");
        WriteBytes(path, row.content);
        const ToolResult result =
            Run({"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", path});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Has(result.err, "配置文件“" + path + "”")) << result.err;
        EXPECT_TRUE(Has(result.err, row.message)) << result.err;
        EXPECT_FALSE(std::filesystem::exists(Scratch("out.ass")));
    }
}

// Settings given through a pipe are read once, in both forms.
TEST_F(AssCommandTest, SettingsThroughAPipe) {
    CTunecraft config(nullptr);
    config.m_DefaultVideoWidth = 800;
    ASSERT_EQ(config.WriteConfigureXml(CString::FromUtf8(Scratch("x.cfg"))), 0);
    const std::string texts[] = {ReadBytes(Scratch("x.cfg")),
                                 ReadBytes(std::string(TEST_DATA_DIR) + "/tunecraft/utf8_lf.conf")};
    for (const std::string& text : texts) {
        const ToolResult result =
            Run({"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--config", "/dev/stdin"},
                "", false, &text);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(Has(ReadBytes(Scratch("out.ass")), "PlayResX: 512\n"));
    }
}

// The converter's own options reach the file from the command line.
TEST_F(AssCommandTest, OutlineAndKeepWhenFullFromTheCommandLine) {
    const ToolResult result = Run(
        {"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--outline=3", "--keep-when-full"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(ReadBytes(Scratch("out.ass")), ",0,1,3,0,7,0,0,0,1\n"));
}

}  // namespace
