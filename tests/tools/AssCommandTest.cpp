// splicer ass: inputs merged and filtered as merge and filter do, settings from either
// configuration file or the defaults with the options over them, the counts printed, and its
// usage and file errors.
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
    // An XML configuration file with UTF-8 output, a frame of 800 x 600 and font "黑体".
    std::string XmlConfig() {
        CTunecraft config(nullptr);
        config.m_DefaultVideoWidth = 800;
        config.m_DefaultVideoHeight = 600;
        config.m_FontName = u"黑体";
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
    EXPECT_TRUE(Has(text, "Style: Comment,黑体,"));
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

TEST_F(AssCommandTest, UsageAndFileErrors) {
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* message;  // expanded like the arguments
    };
    const Row rows[] = {
        {{"ass", "-o", "{tmp}/out.ass"}, 2, "缺少参数"},
        {{"ass", "{data}/site_five.xml", "-o", "-"}, 2, "ass 不能写到标准输出"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--size", "1280"},
         2,
         "“--size”的值“1280”不是“宽x高”"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--duration", "0"},
         2,
         "“--duration”的值“0”不是 0 到 3600 之间的秒数"},
        {{"ass", "{data}/site_five.xml", "-o", "{tmp}/out.ass", "--font="},
         2,
         "“--font”的值不能是空的"},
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

}  // namespace
