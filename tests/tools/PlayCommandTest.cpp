// SPDX-License-Identifier: MIT
// splicer play --script-setup: the texts the mpv script shows and the comment files it finds
// beside a video or is given; and ass --shift, which the script's offset keys use.
#include "ToolTest.h"
#include "splicer/SplicerFormats.h"

namespace {

class PlayCommandTest : public ToolTest {
protected:
    void Touch(const std::string& name) { std::ofstream(Scratch(name)) << "<i></i>\n"; }

    // The file= lines of the setup of the video in the scratch folder.
    std::vector<std::string> FilesFound(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"play", "--script-setup", "{tmp}/ep1.mp4"};
        args.insert(args.end(), more.begin(), more.end());
        const ToolResult result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> files;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("file=", 0) == 0) files.push_back(line.substr(5));
        return files;
    }
};

TEST_F(PlayCommandTest, FindsTheCommentFilesNamedAfterTheVideoInNameOrder) {
    struct Row {
        const char* name;
        bool found;
    };
    const Row rows[] = {
        {"ep1.xml", true},
        {"ep1.danmaku.xml", true},
        {"ep1.pb", true},
        {"ep1_01.pb", true},
        {"ep1_02.pb", true},
        {"ep1.comments.json", true},
        {"ep1.json", true},
        {"ep1 弹幕.XML", true},   // any case of the extension; any character but a letter
        {"ep1-nico.json", true},  // or digit after the name
        {"ep10.xml", false},      // another video's
        {"ep1a.xml", false},
        {"ep1.info.json", false},  // a downloader's metadata
        {"ep1.live_chat.json", false},
        {"ep1.srt", false},
        {"ep1.ass", false},
        {"ep2.xml", false},
        {"xep1.xml", false},
    };
    // A name of the right form is found when a format of the table reads its extension.
    auto read = [](const std::string& name) {
        std::string extension = name.substr(name.rfind('.'));
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const SplicerFormatRow& format : SplicerFormats())
            if (std::string(format.patterns).find("*" + extension) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(read("a.xml"));
    ASSERT_TRUE(read("a.pb"));
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        Touch(row.name);
        if (row.found && read(row.name)) expected.push_back(Scratch(row.name));
    }
    Touch("ep1.mp4");
    std::filesystem::create_directory(Scratch("ep1.folder.xml"));  // a folder is no file
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesFound(), expected);
}

TEST_F(PlayCommandTest, NamedFilesReplaceTheOnesFoundAndNoneIsNoError) {
    EXPECT_TRUE(FilesFound().empty());
    Touch("ep1.xml");
    EXPECT_EQ(FilesFound({"{tmp}/b.xml", "{tmp}/a.xml"}),
              (std::vector<std::string>{Scratch("b.xml"), Scratch("a.xml")}));
}

TEST_F(PlayCommandTest, SetupGivesTheScriptsTextsInTheToolsLanguage) {
    const ToolResult result = Run({"play", "--script-setup", "{tmp}/ep1.mp4"});
    ASSERT_EQ(result.status, 0);
    for (const char* line : {"title=弹幕\n", "offset=弹幕偏移 %+.1f 秒\n",
                             "failed=无法显示弹幕：%s\n", "shown=", "hidden=", "reloading="})
        EXPECT_NE(result.out.find(line), std::string::npos) << line;
}

TEST_F(PlayCommandTest, AssShiftMovesEveryPlayTimeBeforeTheLayout) {
    std::ofstream(Scratch("in.xml"))
        << "<i><d p=\"1.25,5,25,16777215,1,0,a,1\">早</d><d p=\"0.25,4,25,255,1,0,a,2\">晚</d></i>";
    ASSERT_EQ(Run({"ass", "{tmp}/in.xml", "-o", "{tmp}/later.ass", "--shift=0.5"}).status, 0);
    ASSERT_EQ(Run({"ass", "{tmp}/in.xml", "-o", "{tmp}/earlier.ass", "--shift", "-0.5"}).status, 0);
    const std::string later = ReadBytes(Scratch("later.ass"));
    const std::string earlier = ReadBytes(Scratch("earlier.ass"));
    EXPECT_NE(later.find("Dialogue: 0,0:00:01.75,"), std::string::npos) << later;
    EXPECT_NE(later.find("Dialogue: 0,0:00:00.75,"), std::string::npos) << later;
    EXPECT_NE(earlier.find("Dialogue: 0,0:00:00.75,"), std::string::npos) << earlier;
    // A comment moved before the start shows from the start for the rest of its time.
    EXPECT_NE(earlier.find("Dialogue: 0,0:00:00.00,0:00:02.75,"), std::string::npos) << earlier;
}

}  // namespace
