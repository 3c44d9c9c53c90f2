// SPDX-License-Identifier: MIT
// Unsaved changes are never dropped without a question (Open, New, Exit), New empties the
// document, and a file named without the dialog loads like Open.
#include "DocumentTest.h"
#include "res/CommandIds.h"

namespace {

constexpr char16_t kQuestion[] = u"需要保存之前的修改吗？";
constexpr char16_t kCaption[] = u"文档已更改";

}  // namespace

class DocumentModifiedTest : public DocumentTest {
protected:
    int Questions() const {
        int count = 0;
        for (const ShownMessage& m : window.messages)
            if (m.text == kQuestion) ++count;
        return count;
    }
};

TEST_F(DocumentModifiedTest, FlagFollowsTicksShiftsLoadsAndSaves) {
    EXPECT_FALSE(doc.IsModified());
    LoadNumbered(3);
    EXPECT_FALSE(doc.IsModified());

    doc.SetTicked(1, 1);  // no change
    EXPECT_FALSE(doc.IsModified());
    doc.SetTicked(1, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_AllSubs[1].ticked, 0);

    doc.m_strSavePath = Scratch("out.xml");
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_FALSE(doc.IsModified());

    doc.SetTicked(1, 1);  // ticking again is a change too
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.OnFileSave());

    window.shiftAnswers.push_back(std::nullopt);
    doc.OnShiftSubs();
    EXPECT_FALSE(doc.IsModified());
    window.shiftAnswers.push_back(2.0);
    doc.OnShiftSubs();
    EXPECT_TRUE(doc.IsModified());

    window.messageAnswers.push_back(IDNO);
    ASSERT_TRUE(doc.OpenDocumentFile(Fixture("site_basic.xml")));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentModifiedTest, SetTickedIgnoresIndicesOutsideTheRecords) {
    LoadNumbered(2);
    doc.SetTicked(-1, 0);
    doc.SetTicked(2, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentModifiedTest, NoQuestionWithoutChangesOrRightAfterSave) {
    LoadNumbered(3);
    window.openAnswers.push_back(std::nullopt);
    doc.OnFileOpen();
    EXPECT_EQ(Questions(), 0);

    doc.SetTicked(0, 0);
    doc.m_strSavePath = Scratch("out.xml");
    ASSERT_TRUE(doc.OnFileSave());
    window.openAnswers.push_back(std::nullopt);
    doc.OnFileOpen();
    doc.OnFileNew();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(Questions(), 0);
}

// Open, a dropped file, New and Exit (SaveModified) ask while something changed. "不保存" goes
// on without saving; "取消" (also Escape and closing the box) stops with nothing changed.
TEST_F(DocumentModifiedTest, DontSaveGoesOnAndCancelStops) {
    struct Case {
        const char* name;
        bool (*run)(DocumentModifiedTest&);  // whether the caller may go on
        int answer;
        size_t subsAfter;
        size_t openRuns;
        bool goesOn;
    } const cases[] = {
        {"open, don't save",
         [](DocumentModifiedTest& t) {
             t.window.openAnswers.push_back(Fixture("site_basic.xml"));
             t.doc.OnFileOpen();
             return true;
         },
         IDNO, 3, 1, true},
        {"open, cancel",
         [](DocumentModifiedTest& t) {
             t.window.openAnswers.push_back(Fixture("site_basic.xml"));
             t.doc.OnFileOpen();
             return false;
         },
         IDCANCEL, 5, 0, false},
        {"dropped file, don't save",
         [](DocumentModifiedTest& t) { return t.doc.OpenDocumentFile(Fixture("site_basic.xml")); },
         IDNO, 3, 0, true},
        {"dropped file, cancel",
         [](DocumentModifiedTest& t) { return t.doc.OpenDocumentFile(Fixture("site_basic.xml")); },
         IDCANCEL, 5, 0, false},
        {"new, don't save",
         [](DocumentModifiedTest& t) {
             t.doc.OnFileNew();
             return true;
         },
         IDNO, 0, 0, true},
        {"new, cancel",
         [](DocumentModifiedTest& t) {
             t.doc.OnFileNew();
             return false;
         },
         IDCANCEL, 5, 0, false},
        {"exit, don't save", [](DocumentModifiedTest& t) { return t.doc.SaveModified(); }, IDNO, 5,
         0, true},
        {"exit, cancel", [](DocumentModifiedTest& t) { return t.doc.SaveModified(); }, IDCANCEL, 5,
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNumbered(5);
        doc.SetTicked(4, 0);
        window.messages.clear();
        window.saveRuns.clear();
        window.openRuns.clear();
        window.openAnswers.clear();
        window.messageAnswers = {c.answer};

        EXPECT_EQ(c.run(*this), c.goesOn);

        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].text, kQuestion);
        EXPECT_EQ(window.messages[0].caption, kCaption);
        EXPECT_EQ(window.messages[0].type, unsigned(MB_SAVECHANGES));
        EXPECT_TRUE(window.saveRuns.empty());
        EXPECT_EQ(window.openRuns.size(), c.openRuns);
        EXPECT_EQ(doc.m_AllSubs.size(), c.subsAfter);
        if (!c.goesOn) {
            // Stopped: the unticked comment and the modified flag are still there.
            EXPECT_EQ(doc.m_AllSubs[4].ticked, 0);
            EXPECT_TRUE(doc.IsModified());
        }
        doc.SetModifiedFlag(false);
    }
}

TEST_F(DocumentModifiedTest, SaveAnswerSavesFirstThenOpens) {
    LoadNumbered(3);
    doc.SetTicked(0, 0);
    window.messageAnswers.push_back(IDYES);
    window.saveAnswers.push_back(Scratch("saved"));
    window.openAnswers.push_back(Fixture("site_basic.xml"));

    doc.OnFileOpen();

    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(window.saveRuns.size(), 1u);
    EXPECT_EQ(window.openRuns.size(), 1u);
    EXPECT_EQ(Messages(ReadBack(Scratch("saved.xml"))),
              (std::vector<std::u16string>{u"m1", u"m2"}));
    EXPECT_EQ(doc.m_AllSubs.size(), 3u);
    EXPECT_EQ(doc.m_AllSubs[0].message.str(), u"红色弹幕");
    EXPECT_FALSE(doc.IsModified());
}

// Choosing "保存" and then not getting the save (dialog cancelled, write failed) stops the
// Open, New or Exit, so the changes are still there.
TEST_F(DocumentModifiedTest, SaveAnswerWithoutSuccessfulSaveKeepsTheDocument) {
    struct Case {
        const char* name;
        std::optional<CString> saveAnswer;
    } const cases[] = {
        {"save dialog cancelled", std::nullopt},
        {"save failed", Scratch("missing/folder/out.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNumbered(3);
        doc.SetTicked(0, 0);
        window.openRuns.clear();

        auto answerOkAndSaveTo = [&] {
            window.messageAnswers = {IDYES};
            window.saveAnswers = {c.saveAnswer};
            doc.m_strSavePath.Empty();
        };
        answerOkAndSaveTo();
        window.openAnswers = {Fixture("site_basic.xml")};
        doc.OnFileOpen();
        EXPECT_TRUE(window.openRuns.empty());

        answerOkAndSaveTo();
        doc.OnFileNew();

        answerOkAndSaveTo();
        EXPECT_FALSE(doc.OpenDocumentFile(Fixture("site_basic.xml")));

        answerOkAndSaveTo();
        EXPECT_FALSE(doc.SaveModified());

        EXPECT_EQ(doc.m_AllSubs.size(), 3u);
        EXPECT_EQ(doc.m_AllSubs[0].ticked, 0);
        EXPECT_TRUE(doc.IsModified());
        doc.SetModifiedFlag(false);
    }
}

TEST_F(DocumentModifiedTest, NewEmptiesTheDocumentToItsStartingState) {
    LoadNumbered(4);
    window.SetQuery(0, u"m1 m2");
    doc.OnQuery();
    doc.m_strSavePath = Scratch("out.xml");
    const int updates = view.updates;
    window.captionBarTexts.clear();

    ASSERT_TRUE(doc.OnCmdMsg(ID_FILE_NEW, NOTIFY_COMMAND));

    EXPECT_TRUE(doc.m_strOpenPath.IsEmpty());
    EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
    EXPECT_TRUE(doc.m_AllSubs.empty());
    EXPECT_TRUE(doc.m_Results.empty());
    EXPECT_TRUE(doc.m_ResultHistory.empty());
    EXPECT_TRUE(doc.m_ConditionTexts.empty());
    EXPECT_EQ(doc.m_nHistoryPos, -1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_GT(view.updates, updates);
    EXPECT_EQ(window.CaptionBar(), u"以下结果的查询条件为：");
    // Undo and Redo find nothing to step to.
    doc.OnEditUndo();
    doc.OnEditRedo();
    EXPECT_TRUE(doc.m_Results.empty());
}

TEST_F(DocumentModifiedTest, NamedFileLoadsLikeOpen) {
    LoadNumbered(2);
    doc.m_strSavePath = Scratch("out.xml");
    const CString path = Fixture("site_basic.xml");
    window.captionBarTexts.clear();

    EXPECT_TRUE(doc.OpenDocumentFile(path));

    EXPECT_TRUE(window.openRuns.empty());
    EXPECT_EQ(doc.m_strOpenPath, path);
    EXPECT_TRUE(doc.m_strSavePath.IsEmpty());
    EXPECT_EQ(window.mainCaptions.back(), path.str());
    EXPECT_EQ(window.CaptionBar(), u"以下结果的查询条件为：");
    EXPECT_EQ(doc.m_AllSubs.size(), 3u);
    EXPECT_EQ(doc.m_ResultHistory.size(), 1u);
}
