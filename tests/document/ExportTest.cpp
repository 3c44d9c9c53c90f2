// SPDX-License-Identifier: MIT
// Exporting the ticked comments as a subtitle file: which records, how a Niconico file's
// records read, the proposed file name, and a failed write.
#include <fstream>
#include <sstream>

#include "DocumentTest.h"
#include "subtitles/LayoutCounts.h"
#include "subtitles/SubtitleSettings.h"

namespace {

std::string FileText(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Dialogue lines of a subtitle file, in order.
std::vector<std::string> DialogueLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Dialogue:", 0) == 0) lines.push_back(line);
    return lines;
}

// The one Dialogue line that ends with text; empty when there is not exactly one.
std::string LineOf(const std::vector<std::string>& lines, const std::string& text) {
    std::string found;
    int count = 0;
    for (const std::string& line : lines)
        if (line.size() >= text.size() &&
            line.compare(line.size() - text.size(), text.size(), text) == 0) {
            found = line;
            ++count;
        }
    return count == 1 ? found : std::string();
}

SubtitleSettings Utf8Settings() {
    SubtitleSettings settings;
    settings.utf8 = true;
    return settings;
}

}  // namespace

using ExportTest = DocumentTest;

TEST_F(ExportTest, WritesExactlyTheTickedComments) {
    LoadNumbered(4);
    doc.SetTicked(1, 0);
    doc.SetTicked(3, 0);
    const CString path = Scratch("out.ass");
    LayoutCounts counts;
    ASSERT_TRUE(doc.ExportSubtitles(path, Utf8Settings(), counts));
    const std::vector<std::string> lines = DialogueLines(FileText(path));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(LineOf(lines, "}m0").empty());
    EXPECT_FALSE(LineOf(lines, "}m2").empty());
    EXPECT_EQ(counts.placed, 2);
    EXPECT_EQ(counts.dropped, 0);
    EXPECT_TRUE(window.messages.empty());
    // Exporting is no change of the document.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ExportTest, NothingTickedWritesAFileWithoutEvents) {
    LoadNumbered(2);
    doc.SetTicked(0, 0);
    doc.SetTicked(1, 0);
    const CString path = Scratch("empty.ass");
    LayoutCounts counts;
    ASSERT_TRUE(doc.ExportSubtitles(path, Utf8Settings(), counts));
    const std::string text = FileText(path);
    EXPECT_NE(text.find("[Events]"), std::string::npos);
    EXPECT_TRUE(DialogueLines(text).empty());
    EXPECT_EQ(counts.placed, 0);
}

// Niconico sizes 1 to 3 name size classes: "big" takes the big font size and a medium comment
// the style's own; read as pixels, they would give fonts of 2 and 3 pixels.
TEST_F(ExportTest, NiconicoRecordsKeepTheirSizeClassesAndTimes) {
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("nico_basic.xml")));
    ASSERT_EQ(doc.m_OpenFormat, SplicerFormat::Niconico);
    const CString path = Scratch("nico.ass");
    LayoutCounts counts;
    ASSERT_TRUE(doc.ExportSubtitles(path, Utf8Settings(), counts));
    const std::vector<std::string> lines = DialogueLines(FileText(path));
    ASSERT_EQ(lines.size(), 3u);
    const std::string white = LineOf(lines, "}white");
    ASSERT_FALSE(white.empty());
    EXPECT_EQ(white.find("\\fs"), std::string::npos) << white;
    EXPECT_EQ(white.rfind("Dialogue: 0,0:00:00.50,", 0), 0u) << white;
    const std::string red = LineOf(lines, "}赤");
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.rfind("Dialogue: 0,0:00:12.30,", 0), 0u) << red;
    EXPECT_NE(LineOf(lines, "}bad vpos").find("\\fs37"), std::string::npos);
}

TEST_F(ExportTest, SiteRecordsReadSizesAsPixels) {
    LoadRecords({MakeSub(u"1", u"px", u"16777215", u"30")});
    EXPECT_NE(doc.m_OpenFormat, SplicerFormat::Niconico);
    const CString path = Scratch("site.ass");
    LayoutCounts counts;
    ASSERT_TRUE(doc.ExportSubtitles(path, Utf8Settings(), counts));
    EXPECT_NE(LineOf(DialogueLines(FileText(path)), "}px").find("\\fs30"), std::string::npos);
}

TEST_F(ExportTest, NewDocumentForgetsTheNiconicoOrigin) {
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("nico_basic.xml")));
    doc.OnFileNew();
    EXPECT_NE(doc.m_OpenFormat, SplicerFormat::Niconico);
}

TEST_F(ExportTest, FailedWriteNamesTheFileAndKeepsNothing) {
    LoadNumbered(1);
    const CString path = Scratch("missing-folder/out.ass");
    LayoutCounts counts;
    EXPECT_FALSE(doc.ExportSubtitles(path, Utf8Settings(), counts));
    ASSERT_EQ(window.messages.size(), 1u);
    const ShownMessage& shown = window.messages[0];
    EXPECT_NE(shown.text.find(path.str()), std::u16string::npos);
    EXPECT_NE(shown.text.find(u"无法写出字幕文件"), std::u16string::npos);
    EXPECT_EQ(shown.type & 0xF0, unsigned(MB_ICONERROR));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "missing-folder"));
}

TEST(SubtitlePathTest, ReplacesOrAppendsTheExtension) {
    const struct {
        const char16_t* open;
        const char16_t* expected;
    } cases[] = {
        {u"/a/b/comments.xml", u"/a/b/comments.ass"}, {u"/a/b/comments", u"/a/b/comments.ass"},
        {u"/a/b.d/comments", u"/a/b.d/comments.ass"}, {u"/a/b/.hidden", u"/a/b/.hidden.ass"},
        {u"/a/b/x.tar.xml", u"/a/b/x.tar.ass"},       {u"", u"untitled.ass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.open).ToUtf8());
        EXPECT_EQ(CSiftwellDoc::SubtitlePathFor(c.open).str(), std::u16string(c.expected));
    }
}
