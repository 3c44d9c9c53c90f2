// SPDX-License-Identifier: MIT
// Save and Save As: the dialog, the extension rule, what is written, and failed saves.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "DocumentTest.h"
#include "res/CommandIds.h"

namespace {

bool Contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

std::string FileText(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Limits the size of the files this process writes while it lives, as a full disk would;
// SIGXFSZ is ignored so that the write fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (bytes == 0) return;
        m_set = true;
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        if (!m_set) return;
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
    bool m_set = false;
};

}  // namespace

using DocumentSaveTest = DocumentTest;

TEST(ExtensionRule, AppendsXmlUnlessTheExactExtensionIsThere) {
    struct Case {
        const char16_t* path;
        const char16_t* expected;
    } const cases[] = {
        {u"out", u"out.xml"},
        {u"out.xml", u"out.xml"},
        {u"out.XML", u"out.XML"},
        {u"out.Xml", u"out.Xml.xml"},
        {u"out.txt", u"out.txt.xml"},
        {u"/dir.d/out", u"/dir.d/out.xml"},
        {u"xml", u"xml"},
        {u"out.", u"out..xml"},
        {u"", u".xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        EXPECT_EQ(CSiftwellDoc::ApplyExtensionRule(c.path).str(), c.expected);
    }
}

TEST_F(DocumentSaveTest, FirstSaveAsksForPathSecondDoesNot) {
    LoadNumbered(3);
    window.saveAnswers.push_back(Scratch("out"));
    EXPECT_TRUE(doc.OnFileSave());
    ASSERT_EQ(window.saveRuns.size(), 1u);
    EXPECT_EQ(
        window.saveRuns[0].filter,
        u"Zobex Xml Files (*.xml)|*.xml|Compact Xml Files (*.xml)|*.xml|All Files (*.*)|*.*||");
    EXPECT_EQ(doc.m_strSavePath, Scratch("out.xml"));
    EXPECT_EQ(Messages(ReadBack(Scratch("out.xml"))),
              (std::vector<std::u16string>{u"m0", u"m1", u"m2"}));

    doc.SetTicked(0, 0);
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_EQ(window.saveRuns.size(), 1u);
    EXPECT_EQ(Messages(ReadBack(Scratch("out.xml"))), (std::vector<std::u16string>{u"m1", u"m2"}));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(DocumentSaveTest, CancelledSaveWritesNothing) {
    LoadNumbered(2);
    window.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
    EXPECT_TRUE(window.messages.empty());

    doc.m_strSavePath = Scratch("kept.xml");
    window.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(doc.OnFileSaveAs());
    EXPECT_EQ(doc.m_strSavePath, Scratch("kept.xml"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "kept.xml"));
}

TEST_F(DocumentSaveTest, SaveAsAlwaysAsksAndAppliesTheRule) {
    LoadNumbered(2);
    doc.m_strSavePath = Scratch("first.xml");
    window.saveAnswers.push_back(Scratch("second.Xml"));
    EXPECT_TRUE(doc.OnFileSaveAs());
    EXPECT_EQ(window.saveRuns.size(), 1u);
    EXPECT_EQ(doc.m_strSavePath, Scratch("second.Xml.xml"));
    EXPECT_EQ(ReadBack(Scratch("second.Xml.xml")).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "first.xml"));
}

// The dialog confirms only the name typed; a different existing file that the extension rule
// names is asked about, and "No" goes back to the dialog.
TEST_F(DocumentSaveTest, ExistingFileNamedByTheRuleIsReplacedOnlyWhenConfirmed) {
    struct Case {
        const char* name;
        bool saveAs;  // else the first Save, which shows the dialog too
        std::vector<std::optional<std::string>> typed;  // nullopt cancels the dialog
        std::vector<int> answers;                       // to the replace question
        size_t questions;
        const char* writtenTo;  // nullptr: nothing written, out.xml keeps its old text
    } const cases[] = {
        {"typed name without extension, yes", true, {"out"}, {IDYES}, 1, "out.xml"},
        {"typed name without extension, no, cancel",
         true,
         {"out", std::nullopt},
         {IDNO},
         1,
         nullptr},
        {"no, then another name", true, {"out", "other"}, {IDNO}, 1, "other.xml"},
        {"first save, no, cancel", false, {"out", std::nullopt}, {IDNO}, 1, nullptr},
        {"first save, yes", false, {"out"}, {IDYES}, 1, "out.xml"},
        {"typed the existing name itself", true, {"out.xml"}, {}, 0, "out.xml"},
        {"rule names a new file", true, {"fresh"}, {}, 0, "fresh.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNumbered(2);
        for (const char* name : {"out.xml", "other.xml", "fresh.xml"})
            std::filesystem::remove(m_dir / name);
        { std::ofstream(m_dir / "out.xml") << "old"; }
        doc.m_strSavePath.Empty();
        window.messages.clear();
        window.saveRuns.clear();
        window.saveAnswers.clear();
        for (const auto& typed : c.typed)
            window.saveAnswers.push_back(typed ? std::optional<CString>(Scratch(*typed))
                                               : std::nullopt);
        window.messageAnswers.assign(c.answers.begin(), c.answers.end());

        const bool saved = c.saveAs ? doc.OnFileSaveAs() : doc.OnFileSave();

        EXPECT_EQ(saved, c.writtenTo != nullptr);
        EXPECT_EQ(window.saveRuns.size(), c.typed.size());
        ASSERT_EQ(window.messages.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_TRUE(Contains(window.messages[0].text, Scratch("out.xml").str()));
            EXPECT_EQ(window.messages[0].type, unsigned(MB_YESNO | MB_ICONWARNING));
            // "No" shows the dialog again, starting from the name typed.
            if (c.typed.size() > 1) {
                EXPECT_EQ(window.saveRuns[1].initialPath, Scratch("out").str());
            }
        }
        if (c.writtenTo) {
            EXPECT_EQ(doc.m_strSavePath, Scratch(c.writtenTo));
            EXPECT_EQ(ReadBack(Scratch(c.writtenTo)).size(), 2u);
        } else {
            EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
        }
        if (!c.writtenTo || std::string(c.writtenTo) != "out.xml") {
            EXPECT_EQ(FileText(Scratch("out.xml")), "old");
        }
    }
}

TEST_F(DocumentSaveTest, WritesEveryTickedCommentInFileOrderWhateverIsShown) {
    LoadNumbered(10);
    doc.SetTicked(2, 0);
    doc.SetTicked(7, 0);
    window.SetQuery(0, u"m1 m5 m9");
    doc.OnQuery();
    doc.SortResults(2);
    doc.SortResults(0);
    ASSERT_EQ(doc.m_Results.size(), 3u);
    doc.ShiftSubs(1);

    ASSERT_EQ(doc.WriteCheckedSubs(Scratch("out.xml")), 0);
    const std::vector<ZobexSubEx> written = ReadBack(Scratch("out.xml"));
    EXPECT_EQ(Messages(written), (std::vector<std::u16string>{u"m0", u"m1", u"m3", u"m4", u"m5",
                                                              u"m6", u"m8", u"m9"}));
    EXPECT_EQ(written[0].playTime.str(), u"1.00");
    EXPECT_EQ(written[0].style.color.str(), u"16777215");
}

TEST_F(DocumentSaveTest, NiconicoCommentsAreWrittenConverted) {
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("nico_basic.xml")));
    ASSERT_EQ(doc.WriteCheckedSubs(Scratch("out.xml")), 0);
    const std::vector<ZobexSubEx> written = ReadBack(Scratch("out.xml"));
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].playTime.str(), u"12.3");
    EXPECT_EQ(written[0].style.color.str(), u"16711680");
}

TEST_F(DocumentSaveTest, AllUntickedWritesAFileWithoutComments) {
    LoadNumbered(3);
    for (int i = 0; i < 3; ++i) doc.SetTicked(i, 0);
    ASSERT_EQ(doc.WriteCheckedSubs(Scratch("out.xml")), 0);
    EXPECT_TRUE(ReadBack(Scratch("out.xml")).empty());
    EXPECT_NE(FileText(Scratch("out.xml")).find("information"), std::string::npos);
}

// A failed save tells the user the path, the real reason and the step that failed, leaves the
// save path as it was (a path counts only once a save to it succeeded), and leaves the
// document marked as changed.
TEST_F(DocumentSaveTest, FailedSaveIsReported) {
    struct Case {
        const char* name;
        std::string target;
        rlim_t fileSizeLimit;  // 0: none
        std::u16string reason;
        const char16_t* step;
    } const cases[] = {
        {"missing folder", "no/such/folder/out.xml", 0, u"文件所在的文件夹不存在",
         u"建立新文件时出错"},
        {"target is a folder", "folder.xml", 0, u"这是一个文件夹，不是文件", u"建立新文件时出错"},
        {"disk full part-way", "full.xml", 4096, u"文件太大", u"写入时出错"},
    };
    std::filesystem::create_directory(m_dir / "folder.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNumbered(200);  // more than the size limit lets through
        doc.SetTicked(0, 0);
        window.messages.clear();
        window.saveAnswers.push_back(Scratch(c.target));

        const FileSizeLimit limit(c.fileSizeLimit);
        EXPECT_FALSE(doc.OnFileSave());

        EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(window.messages.size(), 1u);
        const std::u16string expected =
            u"无法保存文件“" + Scratch(c.target).str() + u"”：" + c.reason + u"（" + c.step + u"）";
        EXPECT_EQ(CString(window.messages[0].text).ToUtf8(), CString(expected).ToUtf8());
        EXPECT_EQ(window.messages[0].type & 0xF0u, MB_ICONERROR);
        EXPECT_FALSE(std::filesystem::exists(m_dir / "full.xml"));

        // The next Save asks again, proposing the opened file, not the failed target.
        const size_t dialogs = window.saveRuns.size();
        EXPECT_FALSE(doc.OnFileSave());
        ASSERT_EQ(window.saveRuns.size(), dialogs + 1);
        EXPECT_EQ(window.saveRuns.back().initialPath, doc.m_strOpenPath.str());
        doc.SetModifiedFlag(false);  // the next case loads without the question
    }
}

// A comment whose text XML cannot hold is named as the reason, not a guess about the disk.
TEST_F(DocumentSaveTest, UnwritableCommentIsTheReason) {
    LoadNumbered(2);
    doc.m_AllSubs[1].message.str().push_back(u'\0');
    window.saveAnswers.push_back(Scratch("out.xml"));
    EXPECT_FALSE(doc.OnFileSave());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(CString(window.messages[0].text).ToUtf8(),
              "无法保存文件“" + Scratch("out.xml").ToUtf8() +
                  "”：有弹幕含有 XML 文件无法保存的字符（写入时出错）");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.xml"));
}

TEST_F(DocumentSaveTest, FailedSaveLeavesTheOldFile) {
    LoadNumbered(2);
    const CString target = Scratch("old.xml");
    std::ofstream(target.ToUtf8()) << "old content";
    // A folder that cannot take a new file: the write fails before touching old.xml.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    ASSERT_EQ(chmod(m_dir.c_str(), 0500), 0);
    doc.m_strSavePath = target;
    EXPECT_FALSE(doc.OnFileSave());
    chmod(m_dir.c_str(), 0700);
    EXPECT_EQ(FileText(target), "old content");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(Contains(window.messages[0].text, u"没有访问权限"));
}

TEST_F(DocumentSaveTest, SaveReportsProgressEndingComplete) {
    LoadNumbered(4);
    window.progress.clear();
    window.progressEnds.clear();
    ASSERT_EQ(doc.WriteCheckedSubs(Scratch("out.xml")), 0);
    ASSERT_FALSE(window.progress.empty());
    EXPECT_EQ(window.progress.back().done, window.progress.back().total);
    EXPECT_GT(window.progress.back().total, 0);
    EXPECT_EQ(window.progressEnds, std::vector<size_t>{window.progress.size()});
}

// After a failed Save As the next Save writes the file that was saved last, not the failed
// target, in the format it was saved in.
TEST_F(DocumentSaveTest, FailedSaveAsKeepsTheSavedFile) {
    LoadNumbered(3);
    window.saveAnswers = {Scratch("a.xml")};
    ASSERT_TRUE(doc.OnFileSave());
    doc.SetTicked(0, 0);
    window.saveAnswers = {Scratch("no/such/folder/b.xml")};
    window.saveTypes = {1};  // compact
    EXPECT_FALSE(doc.OnFileSaveAs());
    EXPECT_EQ(doc.m_strSavePath, Scratch("a.xml"));
    EXPECT_EQ(doc.m_SaveFormat, SplicerFormat::Site);
    EXPECT_EQ(window.mainCaptions.back(), Scratch("a.xml").str());

    const size_t dialogs = window.saveRuns.size();
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(window.saveRuns.size(), dialogs);
    EXPECT_EQ(Messages(ReadBack(Scratch("a.xml"))), (std::vector<std::u16string>{u"m1", u"m2"}));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "no"));
}

// Save As proposes the file Save writes, else the opened file, name and folder.
TEST_F(DocumentSaveTest, SaveDialogProposesTheCurrentFile) {
    LoadNumbered(2, "opened.xml");
    doc.OnFileSave();  // cancelled
    ASSERT_EQ(window.saveRuns.size(), 1u);
    EXPECT_EQ(window.saveRuns[0].initialPath, Scratch("opened.xml").str());
    window.saveAnswers = {Scratch("saved.xml")};
    ASSERT_TRUE(doc.OnFileSaveAs());
    doc.OnFileSaveAs();
    EXPECT_EQ(window.saveRuns.back().initialPath, Scratch("saved.xml").str());
}

// "保存显示的弹幕为…" writes exactly the rows shown, ticked or not, in file order, and changes
// neither the save path, nor the format, nor the modified flag; Save then still writes the
// ticked comments, and says so when they are not the ones shown.
TEST_F(DocumentSaveTest, SaveShownWritesTheRowsShown) {
    LoadNumbered(6);
    window.SetQuery(1, u"m0 m5");  // not containing: m1..m4
    doc.OnQuery();
    doc.SortResults(2);
    doc.SetTicked(2, 0);
    doc.SetTicked(5, 0);
    window.saveAnswers = {Scratch("shown")};
    window.saveTypes = {1};
    ASSERT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE_SHOWN_AS, NOTIFY_COMMAND));
    CCompactSplicer compact;
    ASSERT_EQ(compact.OpenSourceXml(Scratch("shown.xml")), 0);
    EXPECT_EQ(Messages(compact.m_SourceSubs),
              (std::vector<std::u16string>{u"m1", u"m2", u"m3", u"m4"}));
    EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
    EXPECT_EQ(doc.m_SaveFormat, SplicerFormat::Site);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_FALSE(window.statusMessages.empty());
    EXPECT_EQ(window.statusMessages.back(),
              u"已把显示的 4 条弹幕写到“" + Scratch("shown.xml").str() + u"”");

    window.statusMessages.clear();
    window.saveAnswers = {Scratch("ticked.xml")};
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(Messages(ReadBack(Scratch("ticked.xml"))),
              (std::vector<std::u16string>{u"m0", u"m1", u"m3", u"m4"}));
    ASSERT_EQ(window.statusMessages.size(), 1u);
    EXPECT_EQ(window.statusMessages[0],
              u"保存写出勾选的 4 条弹幕；列表显示 4 条，其中 3 条已勾选（只要显示的弹幕："
              u"文件 > 保存显示的弹幕为…）");

    // Once the ticks are the rows shown, Save says nothing more.
    doc.TickOnlyResults();
    window.statusMessages.clear();
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(window.statusMessages.empty());
    EXPECT_EQ(Messages(ReadBack(Scratch("ticked.xml"))),
              (std::vector<std::u16string>{u"m1", u"m2", u"m3", u"m4"}));
}
