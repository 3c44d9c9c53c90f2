// SPDX-License-Identifier: MIT
// Opening and loading comment files: both readers, the Niconico conversions, and what the
// user is told when a file cannot be read or breaks off.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "DocumentTest.h"
#include "document/FileProblem.h"
#include "platform/SystemPath.h"
#include "res/CommandIds.h"
#include "tests/RealData.h"

namespace {

bool Contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

}  // namespace

using DocumentLoadTest = DocumentTest;

TEST_F(DocumentLoadTest, OpenSiteFileKeepsTextsAsStored) {
    window.openAnswers.push_back(Fixture("site_basic.xml"));
    window.captionBarTexts.clear();
    ASSERT_TRUE(doc.OnCmdMsg(ID_FILE_OPEN, NOTIFY_COMMAND));

    ASSERT_EQ(doc.m_AllSubs.size(), 3u);
    const SubItem& first = doc.m_AllSubs[0];
    EXPECT_EQ(first.playTime.str(), u"12.34");
    EXPECT_EQ(first.message.str(), u"红色弹幕");
    EXPECT_EQ(first.style.color.str(), u"16711680");
    EXPECT_EQ(first.style.fontsize.str(), u"25");
    EXPECT_EQ(first.style.mode.str(), u"1");
    EXPECT_EQ(first.times.str(), u"2013-05-01 12:00:00");
    EXPECT_EQ(doc.m_AllSubs[1].isCData, 1);
    EXPECT_EQ(doc.m_AllSubs[1].message.str(), u"a<b");
    // No Niconico conversion for a site-format file, even for values that look like one.
    EXPECT_EQ(doc.m_AllSubs[2].playTime.str(), u"1234");
    EXPECT_EQ(doc.m_AllSubs[2].style.color.str(), u"0xFF0000");
    for (const SubItem& sub : doc.m_AllSubs) EXPECT_EQ(sub.ticked, 1);

    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(doc.m_ResultHistory[0], doc.m_Results);
    EXPECT_EQ(doc.m_ConditionTexts, std::vector<CString>{CString()});
    EXPECT_EQ(doc.m_nHistoryPos, 0);
    EXPECT_EQ(doc.m_strOpenPath, Fixture("site_basic.xml"));
    ASSERT_FALSE(window.mainCaptions.empty());
    EXPECT_EQ(window.mainCaptions.back(), Fixture("site_basic.xml").str());
    EXPECT_EQ(window.CaptionBar(), u"以下结果的查询条件为：");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_GE(view.updates, 1);
    EXPECT_EQ(view.lastHint, 0);
}

// With no file the document proposes no folder (the window picks the last one used); after an
// Open the open dialog starts in the opened file's folder and the save dialog proposes the
// opened file itself, after a Save As the saved file's folder and the saved file.
TEST_F(DocumentLoadTest, DialogsStartInTheCurrentFilesFolder) {
    doc.OnFileOpen();
    ASSERT_EQ(window.openRuns.size(), 1u);
    EXPECT_EQ(window.openRuns[0].initialPath, u"");
    EXPECT_EQ(window.openRuns[0].filter, u"Zobex XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");

    LoadNumbered(2);
    const std::u16string scratch = Scratch("").str();
    doc.OnFileOpen();
    EXPECT_EQ(window.openRuns.back().initialPath, scratch);

    std::filesystem::create_directory(PathToSystem(Scratch("sub")));
    window.saveAnswers = {Scratch("sub/out.xml")};
    ASSERT_TRUE(doc.OnFileSaveAs());
    EXPECT_EQ(window.saveRuns.back().initialPath, Scratch("in.xml").str());
    EXPECT_EQ(window.mainCaptions.back(), Scratch("sub/out.xml").str());
    doc.OnFileOpen();
    EXPECT_EQ(window.openRuns.back().initialPath, Scratch("sub/").str());
    doc.OnFileSaveAs();
    EXPECT_EQ(window.saveRuns.back().initialPath, Scratch("sub/out.xml").str());
}

TEST_F(DocumentLoadTest, CancelledOpenChangesNothing) {
    LoadNumbered(3);
    doc.m_strSavePath = Scratch("keep.xml");
    const int updates = view.updates;
    window.openAnswers.push_back(std::nullopt);
    doc.OnFileOpen();
    EXPECT_EQ(doc.m_AllSubs.size(), 3u);
    EXPECT_EQ(doc.m_strSavePath, Scratch("keep.xml"));
    EXPECT_EQ(view.updates, updates);
}

TEST_F(DocumentLoadTest, NiconicoFileIsConverted) {
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("nico_basic.xml")));
    ASSERT_EQ(doc.m_AllSubs.size(), 3u);
    struct Expected {
        const char16_t* playTime;
        const char16_t* color;
        const char16_t* mode;
    } const expected[] = {
        {u"12.3", u"16711680", u"3"},
        {u"0.5", u"16777215", u"3"},
        {u"0.0", u"16777215", u"5"},  // vpos without a number reads 0
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.m_AllSubs[i].playTime.str(), expected[i].playTime);
        EXPECT_EQ(doc.m_AllSubs[i].style.color.str(), expected[i].color);
        EXPECT_EQ(doc.m_AllSubs[i].style.mode.str(), expected[i].mode);
    }
    EXPECT_EQ(doc.m_AllSubs[0].message.str(), u"赤");
    EXPECT_EQ(doc.m_AllSubs[0].times.str(), u"1300000000");
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(DocumentLoadTest, OutcomeTellsWhichReaderGaveTheRecords) {
    struct Case {
        const char* name;
        SplicerFormat format;
        int count;
    } const cases[] = {
        {"site_basic.xml", SplicerFormat::Site, 3},
        {"nico_basic.xml", SplicerFormat::Niconico, 3},
        {"truncated_after_second_comment.xml", SplicerFormat::Site, 2},
        {"ttml_root.xml", SplicerFormat::Unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_strOpenPath = Fixture(c.name);
        LoadOutcome outcome;
        EXPECT_EQ(doc.LoadSubs(outcome), c.count);
        EXPECT_EQ(outcome.count, c.count);
        EXPECT_EQ(outcome.format, c.format);
    }
}

TEST_F(DocumentLoadTest, SiteFileWithoutCommentsIsReadAgainAsNiconico) {
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("site_root_with_chats.xml")));
    ASSERT_EQ(doc.m_AllSubs.size(), 1u);
    EXPECT_EQ(doc.m_AllSubs[0].style.color.str(), u"255");
    EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), u"1.0");
}

TEST_F(DocumentLoadTest, RealNiconicoFilesLoadEveryComment) {
    REQUIRE_REAL_DATA();
    struct Case {
        const char* name;
        size_t comments;
    } const cases[] = {
        {"nico_sm23726371.xml", 181},  // three deleted comments are empty chat tags
        {"nico_sm60_commands.xml", 1000},
        {"nico_sm14097905_threads.xml", 1020},
        {"nico_owner_thread.xml", 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = CString::FromUtf8(std::string(REAL_DATA_DIR) + "/" + c.name);
        EXPECT_TRUE(doc.OpenDocumentFile(path));
        EXPECT_EQ(doc.m_AllSubs.size(), c.comments);
        for (const SubItem& sub : doc.m_AllSubs) {
            // Converted colours are decimal, play times carry one decimal.
            ASSERT_NE(sub.style.color.str().substr(0, 2), u"0x");
            ASSERT_EQ(sub.playTime.ReverseFind(u'.'), sub.playTime.GetLength() - 2);
        }
    }
}

TEST_F(DocumentLoadTest, LoadReplacesPreviousFileAndHistory) {
    LoadNumbered(5);
    window.SetQuery(0, u"m1");
    doc.OnQuery();
    ASSERT_EQ(doc.m_ResultHistory.size(), 3u);
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("site_basic.xml")));
    EXPECT_EQ(doc.m_AllSubs.size(), 3u);
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(doc.m_ConditionTexts.size(), 1u);
    EXPECT_EQ(doc.m_nHistoryPos, 0);
    EXPECT_EQ(window.CaptionBar(), u"以下结果的查询条件为：");
}

TEST_F(DocumentLoadTest, OpenClearsSavePath) {
    LoadNumbered(2);
    doc.m_strSavePath = Scratch("out.xml");
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("site_basic.xml")));
    EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
}

// Files that cannot be loaded: the document keeps what it had, and the user is told what
// failed, on which file, and why.
TEST_F(DocumentLoadTest, FailedLoadKeepsTheDocumentAndReports) {
    struct Case {
        const char* name;
        CString path;
        std::u16string reason;
    } const cases[] = {
        {"missing", Scratch("missing.xml"), u"文件或文件夹不存在"},
        {"plain text", Fixture("not_xml.txt"), u"不是已知格式的弹幕文件。能读的格式有"},
        {"document type", Fixture("site_with_doctype.xml"), u"文档类型声明"},
        {"UTF-16", Fixture("site_utf16.xml"), u"不是 UTF-8 编码（第 1 行第 1 列）"},
        {"unknown root", Fixture("ttml_root.xml"), u"根元素是“tt”"},
        {"HTML", Fixture("html_page.xml"), u"根元素是“html”"},
        {"empty file", Fixture("empty.xml"), u"文件是空的"},
        {"Latin-1", Fixture("latin1_message.xml"), u"不是 UTF-8 编码（第 3 行第 78 列）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNumbered(2);
        window.SetQuery(0, u"m1");
        doc.OnQuery();
        const CString openPath = doc.m_strOpenPath;
        const auto history = doc.m_ResultHistory;
        const int historyPos = doc.m_nHistoryPos;
        doc.m_strSavePath = Scratch("keep.xml");
        const std::u16string caption = window.mainCaptions.back();
        const std::u16string chain = window.CaptionBar();
        window.messages.clear();

        EXPECT_FALSE(doc.OpenDocumentFile(c.path));

        ASSERT_EQ(doc.m_AllSubs.size(), 2u);
        EXPECT_EQ(doc.m_AllSubs[1].message.str(), u"m1");
        EXPECT_EQ(doc.m_Results, std::vector<int>{1});
        EXPECT_EQ(doc.m_ResultHistory, history);
        EXPECT_EQ(doc.m_nHistoryPos, historyPos);
        EXPECT_EQ(doc.m_strOpenPath, openPath);
        EXPECT_EQ(doc.m_strSavePath, Scratch("keep.xml"));
        EXPECT_EQ(window.mainCaptions.back(), caption);
        EXPECT_EQ(window.CaptionBar(), chain);
        ASSERT_EQ(window.messages.size(), 1u);
        const ShownMessage& shown = window.messages[0];
        EXPECT_TRUE(Contains(shown.text, c.path.str())) << CString(shown.text).ToUtf8();
        EXPECT_TRUE(Contains(shown.text, c.reason)) << CString(shown.text).ToUtf8();
        EXPECT_EQ(shown.type & 0xF0u, MB_ICONERROR);
    }
}

// A comment file of a known format without comments is a load: the list empties, with a
// warning.
TEST_F(DocumentLoadTest, KnownFormatWithoutCommentsEmptiesTheListAndWarns) {
    LoadNumbered(2);
    window.messages.clear();
    const int updates = view.updates;
    EXPECT_FALSE(doc.OpenDocumentFile(Fixture("site_no_comments.xml")));
    EXPECT_TRUE(doc.m_AllSubs.empty());
    EXPECT_TRUE(doc.m_Results.empty());
    ASSERT_EQ(doc.m_ResultHistory.size(), 1u);
    EXPECT_EQ(doc.m_strOpenPath, Fixture("site_no_comments.xml"));
    EXPECT_GT(view.updates, updates);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(Contains(window.messages[0].text, u"没有读到任何弹幕"));
    EXPECT_EQ(window.messages[0].type & 0xF0u, MB_ICONWARNING);
}

// Files in a legacy encoding that they declare read as that encoding; a file that declares
// another encoding but holds UTF-8 reads as UTF-8.
TEST_F(DocumentLoadTest, DeclaredLegacyEncodingsAreRead) {
    struct Case {
        const char* name;
        const char16_t* firstMessage;
        const char16_t* firstPlayTime;
    } const cases[] = {
        {"nico_shift_jis.xml", u"こんにちは", u"12.3"},
        {"site_gbk.xml", u"前方高能", u"1.5"},
        {"site_declares_gbk_holds_utf8.xml", u"前方高能", u"1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.messages.clear();
        ASSERT_TRUE(doc.OpenDocumentFile(Fixture(c.name)));
        ASSERT_EQ(doc.m_AllSubs.size(), 2u);
        EXPECT_EQ(doc.m_AllSubs[0].message.str(), c.firstMessage);
        EXPECT_EQ(doc.m_AllSubs[0].playTime.str(), c.firstPlayTime);
        EXPECT_EQ(doc.m_AllSubs[1].message.str(), u"二番目");
        EXPECT_TRUE(window.messages.empty());
    }
}

TEST_F(DocumentLoadTest, FileWithoutReadAccessIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const CString path = Scratch("locked.xml");
    std::ofstream(path.ToUtf8()) << "<information/>";
    ASSERT_EQ(chmod(path.ToUtf8().c_str(), 0), 0);
    EXPECT_FALSE(doc.OpenDocumentFile(path));
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(Contains(window.messages[0].text, u"没有访问权限"));
}

TEST_F(DocumentLoadTest, FileThatBreaksOffLoadsWhatWasReadAndWarns) {
    const CString path = Fixture("truncated_after_second_comment.xml");
    EXPECT_TRUE(doc.OpenDocumentFile(path));
    ASSERT_EQ(doc.m_AllSubs.size(), 2u);
    EXPECT_EQ(doc.m_AllSubs[1].message.str(), u"two");
    EXPECT_EQ(doc.m_Results, (std::vector<int>{0, 1}));
    ASSERT_EQ(window.messages.size(), 1u);
    const ShownMessage& shown = window.messages[0];
    EXPECT_EQ(shown.type & 0xF0u, MB_ICONWARNING);
    EXPECT_TRUE(Contains(shown.text, path.str()));
    // The file breaks off in its fifth line.
    EXPECT_TRUE(Contains(shown.text, u"第 5 行")) << CString(shown.text).ToUtf8();
    EXPECT_TRUE(Contains(shown.text, u"保存会丢掉"));
}

// A load reports how far its one read got in bytes of the file's size, then the records kept,
// then its end. Every report has a measure.
TEST_F(DocumentLoadTest, LoadReportsReadBytesThenRecordsThenEnds) {
    struct Case {
        const char* fixture;
        size_t reads;
        long long records;
    } const cases[] = {
        {"site_basic.xml", 1, 3},
        {"nico_basic.xml", 1, 3},
        {"site_no_comments.xml", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        window.progress.clear();
        window.progressEnds.clear();
        ASSERT_EQ(doc.OpenDocumentFile(Fixture(c.fixture)), c.records > 0);
        const auto size =
            static_cast<long long>(std::filesystem::file_size(Fixture(c.fixture).ToUtf8()));

        size_t readsStarted = 0;
        for (const FakeDocWindow::Progress& p : window.progress) {
            EXPECT_GT(p.total, 0);
            if (p.what != u"正在读取弹幕文件") continue;
            EXPECT_EQ(p.total, size);
            EXPECT_LE(p.done, size);
            if (p.done == 0) ++readsStarted;
        }
        EXPECT_EQ(readsStarted, c.reads);
        ASSERT_GE(window.progress.size(), 2 * c.reads + (c.records > 0 ? 1 : 0));
        EXPECT_EQ(window.progress.front().done, 0);
        const FakeDocWindow::Progress& last = window.progress.back();
        if (c.records > 0) {
            EXPECT_EQ(last.what, u"正在载入弹幕");
            EXPECT_EQ(last.done, c.records);
            EXPECT_EQ(last.total, c.records);
        } else {
            EXPECT_EQ(last.what, u"正在读取弹幕文件");
            EXPECT_EQ(last.done, size);
        }
        EXPECT_EQ(window.progressEnds, std::vector<size_t>{window.progress.size()});
    }
}

TEST_F(DocumentLoadTest, WithoutWindowNothingIsShownAndOpenIsCancelled) {
    doc.SetWindow(nullptr);
    doc.OnFileOpen();
    EXPECT_TRUE(doc.m_strOpenPath.IsEmpty());
    EXPECT_FALSE(doc.OpenDocumentFile(Scratch("missing.xml")));
    EXPECT_TRUE(doc.m_AllSubs.empty());
    EXPECT_TRUE(doc.OpenDocumentFile(Fixture("site_basic.xml")));
    EXPECT_EQ(doc.m_AllSubs.size(), 3u);
}

// A load the user stops, at any report of the read or of taking the records, leaves the
// document exactly as it was, tells no failure and notes the stop in the status bar.
TEST_F(DocumentLoadTest, StoppedLoadKeepsTheDocumentUntouched) {
    // The reports of a load of site_basic.xml: the read's start and end, then the records'
    // first step and their end.
    const struct {
        const char* name;
        size_t stopAt;
    } cases[] = {
        {"at the read's start", 0},
        {"at the read's end", 1},
        {"taking the records", 2},
        {"after the last record", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.stopAtReport.reset();
        LoadNumbered(4);
        doc.SetTicked(1, 0);
        window.SetQuery(0, u"m");
        doc.OnQuery();
        doc.m_strSavePath = Scratch("saved.xml");
        const std::vector<SubItem> subs = doc.m_AllSubs;
        const auto results = doc.m_Results;
        const auto history = doc.m_ResultHistory;
        const auto conditions = doc.m_ConditionTexts;
        const int historyPos = doc.m_nHistoryPos;
        const CString openPath = doc.m_strOpenPath;
        const std::uint64_t version = doc.GetRecordsVersion();
        window.messages.clear();
        window.mainCaptions.clear();
        window.statusMessages.clear();
        window.progress.clear();
        window.progressBegins.clear();
        window.progressEnds.clear();
        const int updates = view.updates;

        window.stopAtReport = c.stopAt;
        window.messageAnswers.push_back(IDNO);  // open without saving the unticked record
        EXPECT_FALSE(doc.OpenDocumentFile(Fixture("site_basic.xml")));

        EXPECT_TRUE(doc.LastLoadCancelled());
        EXPECT_EQ(doc.m_strOpenPath, openPath);
        EXPECT_EQ(doc.m_strSavePath, Scratch("saved.xml"));
        ASSERT_EQ(doc.m_AllSubs.size(), subs.size());
        for (size_t i = 0; i < subs.size(); ++i) {
            EXPECT_TRUE(doc.m_AllSubs[i] == subs[i]) << i;
            EXPECT_EQ(doc.m_AllSubs[i].ticked, subs[i].ticked) << i;
        }
        EXPECT_EQ(doc.m_Results, results);
        EXPECT_EQ(doc.m_ResultHistory, history);
        EXPECT_EQ(doc.m_ConditionTexts, conditions);
        EXPECT_EQ(doc.m_nHistoryPos, historyPos);
        EXPECT_EQ(doc.GetRecordsVersion(), version);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(view.updates, updates);
        EXPECT_TRUE(window.mainCaptions.empty());
        // The question about saving, and no message of a failure.
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].caption, u"文档已更改");
        ASSERT_EQ(window.statusMessages.size(), 1u);
        EXPECT_TRUE(Contains(window.statusMessages[0], u"已取消"));
        EXPECT_TRUE(Contains(window.statusMessages[0], Fixture("site_basic.xml").str()));
        // Nothing is reported after the stop, and the run ends once.
        EXPECT_EQ(window.progress.size(), c.stopAt + 1);
        EXPECT_EQ(window.progressBegins, std::vector<bool>{true});
        EXPECT_EQ(window.progressEnds, std::vector<size_t>{c.stopAt + 1});
        doc.SetModifiedFlag(false);
    }
    // The next load, not stopped, is no cancelled one.
    window.stopAtReport.reset();
    EXPECT_TRUE(doc.OpenDocumentFile(Fixture("site_basic.xml")));
    EXPECT_FALSE(doc.LastLoadCancelled());
}

// Every long operation is one progress run, begun once and ended once however it ends: only
// a load may be stopped.
TEST_F(DocumentLoadTest, ProgressRunEndsWhateverTheOutcome) {
    std::filesystem::create_directory(m_dir / "folder.xml");
    const struct {
        const char* name;
        std::function<void(CSiftwellDoc&, FakeDocWindow&)> run;
        bool cancellable;
    } cases[] = {
        {"load",
         [](CSiftwellDoc& d, FakeDocWindow&) {
             EXPECT_TRUE(d.OpenDocumentFile(Fixture("site_basic.xml")));
         },
         true},
        {"load of a missing file",
         [this](CSiftwellDoc& d, FakeDocWindow&) {
             EXPECT_FALSE(d.OpenDocumentFile(Scratch("missing.xml")));
         },
         true},
        {"load of no comment file",
         [](CSiftwellDoc& d, FakeDocWindow&) {
             EXPECT_FALSE(d.OpenDocumentFile(Fixture("ttml_root.xml")));
         },
         true},
        {"stopped load",
         [](CSiftwellDoc& d, FakeDocWindow& w) {
             w.stopAtReport = 1;
             EXPECT_FALSE(d.OpenDocumentFile(Fixture("site_basic.xml")));
         },
         true},
        {"save",
         [this](CSiftwellDoc& d, FakeDocWindow&) {
             EXPECT_EQ(d.WriteCheckedSubs(Scratch("out.xml")), 0);
         },
         false},
        {"failed save",
         [this](CSiftwellDoc& d, FakeDocWindow&) {
             EXPECT_EQ(d.WriteCheckedSubs(Scratch("folder.xml")), -1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.stopAtReport.reset();
        LoadNumbered(3);
        window.progress.clear();
        window.progressBegins.clear();
        window.progressEnds.clear();
        c.run(doc, window);
        EXPECT_EQ(window.progressBegins, std::vector<bool>{c.cancellable});
        EXPECT_EQ(window.progressEnds, std::vector<size_t>{window.progress.size()});
    }
}
