// SPDX-License-Identifier: MIT
// The mpv script and `splicer play` with a real, headless mpv: a short ffmpeg video with a
// comment file beside it; the comment track, its text and its pixels, the offset keys, the
// reload of a changed file, an unreadable file, the video's own subtitles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/mpv/MpvSession.h"
#include "tests/platform/TempFolder.h"

using namespace mpvtest;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A compact file with one top comment at 1 s and one scrolling comment at 3 s.
std::string CommentFile(const std::string& topText, double topTime = 1.0) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<i><chatid>1</chatid>\n"
           "<d p=\"" +
           std::to_string(topTime) + ",5,25,16777215,1600000000,0,abc,1\">" + topText +
           "</d>\n<d p=\"3.0,1,25,16711680,1600000000,0,abc,2\">滚动</d>\n</i>\n";
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The video all tests copy, made once.
const std::string& SharedVideo() {
    static TempFolder folder;
    static const std::string path = [] {
        const std::string video = folder.File("video.mp4");
        return MakeVideo(video, kWidth, kHeight, 8) ? video : std::string();
    }();
    return path;
}

// The \pos of the Dialogue line of the file that shows text; nullopt when there is none.
std::optional<std::pair<int, int>> PositionOf(const std::string& assFile, const std::string& text) {
    std::ifstream in(assFile);
    std::string line;
    const std::regex pos(R"(\\pos\((-?\d+),(-?\d+)\))");
    while (std::getline(in, line)) {
        std::smatch match;
        if (line.rfind("Dialogue:", 0) == 0 && line.find(text) != std::string::npos &&
            std::regex_search(line, match, pos))
            return std::make_pair(std::stoi(match[1]), std::stoi(match[2]));
    }
    return std::nullopt;
}

class MpvScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("mpv") || !Installed("ffmpeg"))
            GTEST_SKIP()
                << "mpv or ffmpeg is not installed (scripts/install-deps.sh installs them)";
        ASSERT_FALSE(SharedVideo().empty()) << "ffmpeg could not make the test video";
        m_video = m_folder.File("episode.mp4");
        std::filesystem::copy_file(SharedVideo(), m_video);
        m_comments = m_folder.File("episode.xml");
        Write(m_comments, CommentFile("顶部弹幕"));
        m_socket = m_folder.File("ipc");
        m_log = m_folder.File("mpv.log");
    }

    // Starts mpv on the video with the script, and connects to it.
    void StartPlayer(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"mpv"};
        for (const std::string& option : HeadlessOptions(m_socket, m_log)) args.push_back(option);
        args.push_back("--script=" + std::string(MPV_SCRIPT));
        args.push_back("--script-opts-append=commenttools-splicer=" + std::string(SPLICER_CLI));
        args.push_back("--script-opts-append=commenttools-cache=" + m_folder.File("cache"));
        args.push_back("--script-opts-append=commenttools-poll=0.2");
        for (const std::string& option : more) args.push_back(option);
        args.push_back(m_video);
        ASSERT_TRUE(m_player.Start(args, UserFolders()));
        ASSERT_TRUE(m_client.Connect(m_socket)) << "mpv opened no IPC socket";
    }

    // A home of the test's own, so that no settings file of the user's takes part.
    std::vector<std::string> UserFolders() const {
        return {"HOME=" + m_folder.File("home"), "XDG_CONFIG_HOME=" + m_folder.File("home/config"),
                "XDG_CACHE_HOME=" + m_folder.File("home/cache")};
    }

    // Waits for the comment track; its id and file.
    std::optional<int> WaitForTrack(std::string* file = nullptr) {
        std::optional<int> id;
        WaitUntil([&] {
            bool selected = false;
            id = m_client.TrackTitled("弹幕", &selected, file);
            return id && selected;
        });
        return id;
    }

    // The primary subtitle text at seconds. The player shows a paused frame's subtitles a
    // moment after the seek; up to a second is waited for a text.
    std::string TextAt(double seconds) {
        EXPECT_TRUE(m_client.SeekTo(seconds));
        std::string text;
        WaitUntil(
            [&] {
                // Unavailable while nothing shows.
                text = m_client.GetString("sub-text").value_or("");
                return !text.empty();
            },
            1.0);
        return text;
    }

    // Waits until the text at seconds is text.
    bool TextBecomes(double seconds, const std::string& text) {
        return WaitUntil([&] { return TextAt(seconds) == text; });
    }

    std::string Log() {
        std::ifstream in(m_log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder m_folder;
    std::string m_video, m_comments, m_socket, m_log;
    Process m_player;
    Client m_client;
};

TEST_F(MpvScriptTest, CommentTrackIsSelectedAndShowsTheCommentAtItsTime) {
    StartPlayer();
    std::string file;
    ASSERT_TRUE(WaitForTrack(&file)) << Log();
    EXPECT_EQ(m_client.GetNumber("sid"), WaitForTrack());
    EXPECT_EQ(std::filesystem::path(file).parent_path(), m_folder.File("cache"));
    EXPECT_EQ(TextAt(1.2), "顶部弹幕");
    EXPECT_EQ(TextAt(0.5), "");
}

TEST_F(MpvScriptTest, SeveralFilesBesideTheVideoAreMerged) {
    Write(m_folder.File("episode_01.xml"), CommentFile("第二个文件的弹幕", 6.0));
    Write(m_folder.File("episode10.xml"), CommentFile("别的视频的弹幕", 5.0));
    StartPlayer();
    ASSERT_TRUE(WaitForTrack()) << Log();
    EXPECT_EQ(TextAt(1.2), "顶部弹幕");
    EXPECT_EQ(TextAt(6.2), "第二个文件的弹幕");
    // episode10 is another video's.
    EXPECT_EQ(TextAt(5.2).find("别的视频的弹幕"), std::string::npos);
}

TEST_F(MpvScriptTest, FrameShowsTheCommentWhereTheLayoutPutIt) {
    StartPlayer();
    std::string file;
    ASSERT_TRUE(WaitForTrack(&file)) << Log();
    ASSERT_EQ(TextAt(1.2), "顶部弹幕");
    // The frame with the subtitles shown, between two without them that are equal, so that
    // all three show one video frame (a paused player may still be drawing the seek's).
    Picture with, without, again;
    ASSERT_TRUE(WaitUntil([&] {
        return m_client.Set("sub-visibility", "false") &&
               m_client.Screenshot(m_folder.File("without.png"), true, without) &&
               m_client.Set("sub-visibility", "true") &&
               m_client.Screenshot(m_folder.File("with.png"), true, with) &&
               m_client.Set("sub-visibility", "false") &&
               m_client.Screenshot(m_folder.File("again.png"), true, again) &&
               Difference(without, again).Empty();
    }));
    ASSERT_EQ(with.width, kWidth);
    ASSERT_EQ(with.height, kHeight);
    const Box box = Difference(with, without);
    ASSERT_FALSE(box.Empty()) << "no comment pixels in the frame";
    const auto pos = PositionOf(file, "顶部弹幕");
    ASSERT_TRUE(pos) << "the converted file places the top comment with \\pos";
    // The glyphs start within the outline and side bearing of the comment's top-left corner.
    EXPECT_NEAR(box.left, pos->first, 6);
    EXPECT_NEAR(box.top, pos->second, 8);
    // Centred, at the top of a frame of the video's size.
    EXPECT_NEAR((box.left + box.right) / 2.0, kWidth / 2.0, 8);
    EXPECT_LT(box.bottom, kHeight / 4);
}

TEST_F(MpvScriptTest, OffsetKeysMoveTheCommentsAndKeepThePosition) {
    StartPlayer();
    ASSERT_TRUE(WaitForTrack()) << Log();
    ASSERT_EQ(TextAt(1.2), "顶部弹幕");
    ASSERT_TRUE(m_client.Key("Alt+x"));  // +0.5 s: the comment now starts at 1.5 s
    EXPECT_TRUE(TextBecomes(1.2, ""));
    EXPECT_EQ(TextAt(1.6), "顶部弹幕");
    EXPECT_EQ(m_client.GetNumber("sub-delay"), 0.0);  // the video's own subtitles keep their time
    ASSERT_TRUE(m_client.Key("Alt+z"));
    ASSERT_TRUE(m_client.Key("Alt+z"));  // -0.5 s: it starts at 0.5 s
    EXPECT_TRUE(TextBecomes(0.7, "顶部弹幕"));
    ASSERT_TRUE(WaitForTrack());
    EXPECT_EQ(m_client.TrackTitled("弹幕"), m_client.GetNumber("sid"));
}

TEST_F(MpvScriptTest, ChangedCommentFileIsConvertedAgainAtTheSamePosition) {
    StartPlayer();
    ASSERT_TRUE(WaitForTrack()) << Log();
    ASSERT_EQ(TextAt(1.2), "顶部弹幕");
    Write(m_comments, CommentFile("改过的弹幕文字"));
    EXPECT_TRUE(WaitUntil([&] { return m_client.GetString("sub-text") == "改过的弹幕文字"; }));
    EXPECT_NEAR(m_client.GetNumber("time-pos").value_or(-1), 1.2, 0.05);
}

TEST_F(MpvScriptTest, UnreadableCommentFileIsReportedAndTheVideoPlaysOn) {
    Write(m_comments, "<i><d p=\"1,5,25,16777215,1,0,a,1\">断开");
    StartPlayer();
    EXPECT_TRUE(WaitUntil([&] { return Log().find("无法显示弹幕") != std::string::npos; }))
        << Log();
    EXPECT_NE(Log().find("episode.xml"), std::string::npos) << "the message names the file";
    EXPECT_FALSE(m_client.TrackTitled("弹幕"));
    ASSERT_TRUE(m_client.Set("pause", "false"));
    EXPECT_TRUE(WaitUntil([&] { return m_client.GetNumber("time-pos").value_or(0) > 0.5; }));
}

TEST_F(MpvScriptTest, VideoSubtitlesStaySecondaryAndToggleHidesTheComments) {
    Write(m_folder.File("episode.srt"), "1\n00:00:00,500 --> 00:00:05,000\n视频自己的字幕\n");
    StartPlayer({"--sub-auto=exact"});
    const auto comments = WaitForTrack();
    ASSERT_TRUE(comments) << Log();
    ASSERT_TRUE(m_client.SeekTo(1.2));
    EXPECT_TRUE(
        WaitUntil([&] { return m_client.GetString("secondary-sub-text") == "视频自己的字幕"; }));
    EXPECT_EQ(m_client.GetString("sub-text"), "顶部弹幕");

    ASSERT_TRUE(m_client.Key("Alt+d"));
    EXPECT_TRUE(WaitUntil([&] { return m_client.GetString("sub-text") == "视频自己的字幕"; }));
    EXPECT_NE(m_client.GetNumber("sid"), comments);
    ASSERT_TRUE(m_client.Key("Alt+d"));
    EXPECT_TRUE(WaitUntil([&] { return m_client.GetString("sub-text") == "顶部弹幕"; }));
}

TEST_F(MpvScriptTest, SplicerPlayStartsMpvWithTheScriptAndTheNamedFiles) {
    // The user's mpv configuration makes the player headless here.
    const std::string home = m_folder.File("mpvhome");
    std::filesystem::create_directories(home);
    std::string config;
    for (const std::string& option : HeadlessOptions(m_socket, m_log))
        if (option != "--no-config") config += option.substr(2) + "\n";
    Write(home + "/mpv.conf", config);
    const std::string other = m_folder.File("other name.xml");
    Write(other, CommentFile("点名的文件", 2.0));
    ASSERT_TRUE(
        m_player.Start({SPLICER_CLI, "play", m_video, other},
                       {"MPV_HOME=" + home, UserFolders()[0], UserFolders()[1], UserFolders()[2]}));
    ASSERT_TRUE(m_client.Connect(m_socket)) << Log();
    ASSERT_TRUE(WaitForTrack()) << Log();
    EXPECT_EQ(TextAt(2.2), "点名的文件");
    EXPECT_EQ(TextAt(1.2), "");  // episode.xml beside it is not shown when files are named
    m_client.Command({"\"quit\""});
    EXPECT_EQ(m_player.Wait(10), 0);
}

TEST(SplicerPlayTest, WithoutMpvSaysHowToInstallIt) {
    TempFolder folder;
    Process tool;
    const std::string out = folder.File("err");
    ASSERT_TRUE(tool.Start(
        {"sh", "-c",
         std::string("PATH=/nonexistent exec ") + SPLICER_CLI + " play video.mp4 2> " + out}));
    EXPECT_EQ(tool.Wait(10), 1);
    std::ifstream in(out);
    const std::string message((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(message.find("mpv"), std::string::npos) << message;
    EXPECT_NE(message.find("apt install mpv"), std::string::npos) << message;
}

}  // namespace
