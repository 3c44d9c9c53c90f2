// SPDX-License-Identifier: MIT
// The real program: the application started as from the command line, its main window with
// the menus, the query toolbar, the caption bar, the looks, the recent files and dropping.
// Message boxes and file dialogs are scripted through the document's window.
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <numeric>

#include "ScriptedWindow.h"
#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "platform/Trace.h"
#include "res/CommandIds.h"
#include "tests/siftwell/StandardToolbar.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/CaptionBar.h"
#include "ui/CommentListModel.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/LockIndicators.h"
#include "ui/MainFrame.h"
#include "ui/MergeRepeatsDialog.h"
#include "ui/PreviewPane.h"
#include "ui/QtText.h"
#include "ui/QueryComboButton.h"
#include "ui/SiftwellView.h"
#include "ui/TimeShiftInputDialog.h"
#include "ui/TimelinePane.h"
#include "ui/ToolBarEditBoxButton.h"

namespace {

const QString kSample = QStringLiteral(TEST_DATA_DIR "/../../samples/sample.xml");
const QString kFiveComments = QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml");

// The texts of a menu's items, "-" for a separator, ">" before a popup's title.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            texts << "-";
        else if (action->menu())
            texts << ">" + action->text();
        else if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

// The name of the application's style, under the proxy that the looks put over it.
QString StyleName() {
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    return proxy ? proxy->baseStyle()->name() : QApplication::style()->name();
}

QMenu* TopMenu(CMainFrame& frame, int index) {
    return frame.m_wndMenuBar->actions().at(index)->menu();
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_scratch;
    std::unique_ptr<CSiftwellApp> m_app;
    std::unique_ptr<ScriptedWindow> m_script;

    CMainFrame& Frame() { return m_app->MainFrame(); }
    CSiftwellDoc& Doc() { return m_app->Document(); }
    void Start(const QStringList& arguments = {QStringLiteral("siftwell")}) {
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance(arguments));
        m_script = std::make_unique<ScriptedWindow>(Frame());
        Doc().SetWindow(m_script.get());
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    }
    void Restart() {
        m_app.reset();
        Start();
    }
    CQueryComboButton* Combo() {
        return qobject_cast<CQueryComboButton*>(
            Frame().m_wndToolBar->FindButton(ID_QUERY_CONDITION_COMBO));
    }
    CToolBarEditBoxButton* ValueBox() {
        return qobject_cast<CToolBarEditBoxButton*>(
            Frame().m_wndToolBar->FindButton(ID_QUERY_VALUE_EDIT));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
        QStandardPaths::setTestModeEnabled(true);  // the conversion settings file too
    }
    void init() {
        ClearProgramSettings();
        Start();
    }
    void cleanup() {
        if (m_app) Doc().SetModifiedFlag(false);
        m_app.reset();
        m_script.reset();
    }

    void firstStart() {
        QCOMPARE(QSettings().fileName().startsWith(m_settings.path()), true);
        QCOMPARE(QCoreApplication::organizationName(),
                 QStringLiteral("Local AppWizard-Generated Applications"));
        QCOMPARE(Frame().windowTitle(), QStringLiteral("Untitled[*] - Siftwell"));
        QCOMPARE(Frame().m_nAppLook, unsigned(ID_VIEW_APPLOOK_OFF_2007_BLUE));
        QVERIFY(Frame().CommandAction(ID_VIEW_APPLOOK_OFF_2007_BLUE)->isChecked());
        QCOMPARE(Frame().m_QueryConditions,
                 (QStringList{"内容包含", "内容不包含", "字幕显示模式为", "字幕颜色为",
                              "字幕显示时间早于", "字幕显示时间晚于", "匹配正则", "不匹配正则",
                              "字数多于"}));
        QComboBox* combo = Combo()->Combo();
        QCOMPARE(combo->count(), 9);
        for (int i = 0; i < 9; ++i) QCOMPARE(combo->itemText(i), Frame().m_QueryConditions[i]);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("内容包含"));
        QVERIFY(!combo->isEditable());  // a list to pick from, no field to type in
        QCOMPARE(ValueBox()->GetContentsText(), QString());
        QCOMPARE(
            Frame().m_wndCaptionBar->GetText(),
            QStringLiteral("This is a caption bar where a message can be presented to the user."));
        QVERIFY(Frame().m_wndCaptionBar->isVisible());
        QVERIFY(Frame().CommandAction(ID_VIEW_CAPTION_BAR)->isChecked());
        QVERIFY(Frame().m_wndStatusBar->findChild<QLabel*>()->text() == QStringLiteral("Ready"));
        QVERIFY(!IsTraceEnabled());
        QCOMPARE(Frame().View()->model()->rowCount(), 0);
    }

    void toolbarLayout() {
        QList<unsigned> commands;
        for (QAction* action : Frame().m_wndToolBar->Buttons())
            commands << CCustomMFCToolBar::CommandOf(action);
        QCOMPARE(commands, kStandardToolbarLayout);
        for (QAction* action : Frame().m_wndToolBar->Buttons()) {
            if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
            QVERIFY2(!action->toolTip().isEmpty(), qPrintable(action->text()));
        }
        QCOMPARE(Frame().CommandAction(ID_FILE_OPEN)->toolTip(), QStringLiteral("Open"));
        QCOMPARE(Frame().CommandAction(ID_FILE_PRINT)->toolTip(), QStringLiteral("Print"));
        QCOMPARE(Frame().CommandAction(ID_FILE_OPEN)->statusTip(),
                 QStringLiteral("Open an existing document"));
        QCOMPARE(Frame().CommandAction(ID_QUERY_CONTINUE)->statusTip(),
                 QStringLiteral("Continue query in last results"));
        QCOMPARE(Combo()->Combo()->toolTip(), QStringLiteral("Select query condition"));
        // The prompt of the command under the pointer goes to the status bar.
        Frame().CommandAction(ID_EDIT_UNDO)->showStatusText(&Frame());
        QCOMPARE(Frame().m_wndStatusBar->currentMessage(), QStringLiteral("Undo the last action"));
        QCOMPARE(ValueBox()->Edit()->toolTip(), QStringLiteral("Input query value"));
    }

    void menus() {
        QStringList titles;
        for (QAction* action : Frame().m_wndMenuBar->actions()) titles << action->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}));
        QCOMPARE(ItemTexts(TopMenu(Frame(), 0)),
                 (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                              "保存显示的弹幕为(&W)...", "导出字幕(&E)...",
                              "保存查询为规则文件(&R)...", "-", "Recent File", "-", "E&xit"}));
        QCOMPARE(ItemTexts(TopMenu(Frame(), 1)),
                 (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                              "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-", "Query", "Continue Query",
                              "&Find\tCtrl+F", "合并重复弹幕(&M)...", "应用规则文件(&L)...", "-",
                              "Select/DeSelect", "只保留显示的弹幕(&K)", "-", "ShiftSubs"}));
        QMenu* view = TopMenu(Frame(), 2);
        QCOMPARE(ItemTexts(view),
                 (QStringList{">&Toolbars and Docking Windows", "&Status Bar", "&Caption Bar",
                              "&Timeline", "&Preview", ">Sort &By", ">&Application Look",
                              ">&Language", ">时间轴刻度(&S)", "-", "View All Subs"}));
        QCOMPARE(ItemTexts(view->actions().at(5)->menu()),
                 (QStringList{"&1 序号", "&2 开始时间", "&3 字幕", "&4 字幕颜色", "&5 字幕字号",
                              "&6 字幕模式", "&7 评论时间"}));
        QMenu* looks = view->actions().at(6)->menu();
        QCOMPARE(ItemTexts(looks),
                 (QStringList{"Windows &2000", "Office &XP", "&Windows XP", "Office 200&3",
                              "Visual Studio.NET 200&5", ">Office 200&7"}));
        QCOMPARE(ItemTexts(looks->actions().at(5)->menu()),
                 (QStringList{"&Blue Style", "B&lack Style", "&Silver Style", "&Aqua Style"}));
        QCOMPARE(ItemTexts(view->actions().at(0)->menu()),
                 (QStringList{"Standard", "-", "Customize..."}));
        QCOMPARE(ItemTexts(TopMenu(Frame(), 3)),
                 (QStringList{"字幕转换设置(&C)...", "-", "与视频一起播放(&P)…",
                              "播放器跟随选中的弹幕(&F)"}));
        QCOMPARE(ItemTexts(TopMenu(Frame(), 4)), (QStringList{"&About Siftwell..."}));
        QVERIFY(!Frame().CommandAction(ID_FILE_MRU_FILE1)->isEnabled());
    }

    void keys_data() {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("new") << unsigned(ID_FILE_NEW) << QStringList{"Ctrl+N"};
        QTest::newRow("open") << unsigned(ID_FILE_OPEN) << QStringList{"Ctrl+O"};
        QTest::newRow("save") << unsigned(ID_FILE_SAVE) << QStringList{"Ctrl+S"};
        QTest::newRow("undo") << unsigned(ID_EDIT_UNDO) << QStringList{"Ctrl+Z", "Alt+Backspace"};
        QTest::newRow("cut") << unsigned(ID_EDIT_CUT) << QStringList{"Ctrl+X", "Shift+Del"};
        QTest::newRow("copy") << unsigned(ID_EDIT_COPY) << QStringList{"Ctrl+C", "Ctrl+Ins"};
        QTest::newRow("paste") << unsigned(ID_EDIT_PASTE) << QStringList{"Ctrl+V", "Shift+Ins"};
        QTest::newRow("next pane") << unsigned(ID_NEXT_PANE) << QStringList{"F6"};
        QTest::newRow("previous pane") << unsigned(ID_PREV_PANE) << QStringList{"Shift+F6"};
        QTest::newRow("redo") << unsigned(ID_EDIT_REDO) << QStringList{"Ctrl+Y", "Ctrl+Shift+Z"};
        QTest::newRow("find") << unsigned(ID_EDIT_FIND) << QStringList{"Ctrl+F"};
    }
    void keys() {
        QFETCH(unsigned, command);
        QFETCH(QStringList, keys);
        QStringList actual;
        for (const QKeySequence& key : Frame().CommandAction(command)->shortcuts())
            actual << key.toString(QKeySequence::PortableText);
        QCOMPARE(actual, keys);
    }

    // A command's text, prompt and picture come from the command table by its id, wherever
    // the command stands on a menu or the toolbar, and whether it stands there at all.
    void commandAttributesComeFromTheTable_data() {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("image");
        QTest::newRow("open") << unsigned(ID_FILE_OPEN) << QStringLiteral("&Open...\tCtrl+O")
                              << QStringLiteral("Open an existing document") << 1;
        QTest::newRow("continue query")
            << unsigned(ID_QUERY_CONTINUE) << QStringLiteral("Continue Query")
            << QStringLiteral("Continue query in last results") << 13;
        QTest::newRow("about, last of its group")
            << unsigned(ID_APP_ABOUT) << QStringLiteral("&About Siftwell...")
            << QStringLiteral("Display program information, version number and copyright") << 11;
        QTest::newRow("details, on no menu")
            << unsigned(ID_VIEW_DETAILS) << QStringLiteral("Details")
            << QStringLiteral("Displays detailed information about each item in the window.") << 10;
        QTest::newRow("merge, on no toolbar")
            << unsigned(ID_MERGE_REPEATS) << QStringLiteral("合并重复弹幕(&M)...")
            << QStringLiteral("Keep one of the comments repeated within a few seconds") << -1;
        QTest::newRow("select/deselect")
            << unsigned(ID_SELECT_DESELECT) << QStringLiteral("Select/DeSelect")
            << QStringLiteral("Select/Deselect") << 19;
    }
    void commandAttributesComeFromTheTable() {
        QFETCH(unsigned, command);
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        QFETCH(int, image);
        QAction* action = Frame().CommandAction(command);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->statusTip(), prompt);
        if (image < 0) {
            QVERIFY(action->icon().isNull());
            return;
        }
        // Both through a pixmap, whose premultiplied pixels round half-transparent ones.
        const QPixmap strip(QStringLiteral(":/icons/toolbar128.png"));
        QCOMPARE(
            action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
            strip.copy(image * 16, 0, 16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    void commandsWithoutHandlerAreDisabled() {
        for (unsigned id :
             {ID_EDIT_CUT, ID_EDIT_PASTE, ID_FILE_PRINT, ID_VIEW_SMALLICON, ID_VIEW_LARGEICON,
              ID_VIEW_LIST, ID_VIEW_DETAILS, ID_NEXT_PANE, ID_PREV_PANE}) {
            QVERIFY2(!Frame().CommandAction(id)->isEnabled(), qPrintable(QString::number(id)));
            QVERIFY(!Frame().ExecuteCommand(id));
        }
        for (unsigned id : {ID_FILE_NEW,
                            ID_FILE_OPEN,
                            ID_FILE_SAVE,
                            ID_FILE_SAVE_AS,
                            ID_APP_EXIT,
                            ID_EDIT_UNDO,
                            ID_EDIT_REDO,
                            ID_QUERY_NEW,
                            ID_QUERY_CONTINUE,
                            ID_SELECT_DESELECT,
                            ID_SHIFT_SUBS,
                            ID_VIEW_ALL_SUBS,
                            ID_APP_ABOUT,
                            ID_VIEW_CAPTION_BAR,
                            ID_VIEW_STATUS_BAR,
                            ID_VIEW_APPLOOK_WIN_2000,
                            ID_VIEW_APPLOOK_OFF_2007_AQUA,
                            ID_EDIT_COPY,
                            ID_EDIT_FIND,
                            ID_TICK_ROWS,
                            ID_UNTICK_ROWS,
                            ID_FILTER_ON_TEXT,
                            ID_SORT_BY_COLUMN_FIRST,
                            ID_SORT_BY_COLUMN_LAST})
            QVERIFY2(Frame().CommandAction(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    void queryThroughTheToolbar() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        // Condition 0 with two words, typed and run with Enter in the value box.
        QTest::keyClicks(ValueBox()->Edit(), "world a");
        QTest::keyClick(ValueBox()->Edit(), Qt::Key_Return);
        QCOMPARE(Doc().m_Results, (std::vector<int>{1, 3}));
        QCOMPARE(Frame().View()->model()->rowCount(), 2);
        QCOMPARE(Frame().View()->model()->index(1, 2).data().toString(),
                 QStringLiteral("hello world"));
        QCOMPARE(Frame().m_wndCaptionBar->GetText(),
                 QStringLiteral("以下结果的查询条件为：(包含如下字句：\"world a\")"));

        // The user picks "字幕显示时间晚于" with the keyboard; Continue Query narrows.
        QComboBox* combo = Combo()->Combo();
        combo->setFocus();
        for (int i = 0; i < 5; ++i) QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 5);
        QCOMPARE(Doc().m_nCondition, 5);
        ValueBox()->Edit()->setText(QStringLiteral("5"));
        Frame().CommandAction(ID_QUERY_CONTINUE)->trigger();
        QCOMPARE(Doc().m_Results, (std::vector<int>{1}));
        QCOMPARE(Frame().m_wndCaptionBar->GetText(),
                 QStringLiteral("以下结果的查询条件为：(包含如下字句：\"world a\")\n"
                                "并且(显示时间晚于：\"5\")"));

        // Query starts again from all comments; Undo through its key steps back.
        Frame().CommandAction(ID_QUERY_NEW)->trigger();
        QCOMPARE(Doc().m_Results, (std::vector<int>{0, 1, 2, 4}));
        QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Doc().m_Results, (std::vector<int>{0, 1, 2, 3, 4}));
        QTest::keyClick(&Frame(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(Doc().m_Results, (std::vector<int>{1}));
        Frame().CommandAction(ID_EDIT_REDO)->trigger();
        QCOMPARE(Doc().m_Results, (std::vector<int>{0, 1, 2, 3, 4}));
        Frame().CommandAction(ID_VIEW_ALL_SUBS)->trigger();
        QCOMPARE(Frame().m_wndCaptionBar->GetText(), QStringLiteral("以下结果的查询条件为："));
    }

    void selectDeselectFromTheMenuReachesTheView() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        CSiftwellView* view = Frame().View();
        view->Model()->SetRowTicked(1, false);
        for (int row : {0, 1, 2})
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QAction* command = Frame().CommandAction(ID_SELECT_DESELECT);
        QVERIFY(TopMenu(Frame(), 1)->actions().contains(command));
        QVERIFY(Frame().m_wndToolBar->actions().contains(command));
        command->trigger();
        for (int record : {0, 1, 2}) QCOMPARE(Doc().m_AllSubs[record].ticked, 0);
        command->trigger();
        for (int record : {0, 1, 2}) QCOMPARE(Doc().m_AllSubs[record].ticked, 1);
        QCOMPARE(Doc().m_AllSubs[3].ticked, 1);
    }

    // Typed letters find no condition (the labels are Chinese) and show nothing typed; the
    // arrow keys pick the next or previous condition as a click would.
    void keysPickAConditionFromTheList() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QComboBox* combo = Combo()->Combo();
        combo->setFocus();
        QTest::keyClicks(combo, "Mode");
        QCOMPARE(combo->currentText(), QStringLiteral("内容包含"));
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(Doc().m_nCondition, 2);
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(Doc().m_nCondition, 1);
        QCOMPARE(combo->count(), kConditionCount);
        QCOMPARE(Doc().m_ResultHistory.size(), size_t(1));
    }

    void timeShiftThroughTheMenu_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("first");
        QTest::newRow("OK with 3") << true << "13.00";
        QTest::newRow("cancel") << false << "10";
    }
    void timeShiftThroughTheMenu() {
        QFETCH(bool, confirm);
        QFETCH(QString, first);
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CTimeShiftInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            dialog->m_editOffset->setText(QStringLiteral("3"));
            const QString button = confirm ? QStringLiteral("OK") : QStringLiteral("Cancel");
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
                if (push->text() == button) push->click();
        });
        Frame().CommandAction(ID_SHIFT_SUBS)->trigger();
        QVERIFY(seen);
        QCOMPARE(ToQString(Doc().m_AllSubs[0].playTime), first);
        QCOMPARE(Frame().View()->model()->index(0, 1).data().toString(), first);
    }

    void mergeRepeatsThroughTheMenu_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("loose");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");
        // b at 10 s and B at 12.3 s are the same text only loosely.
        QTest::newRow("loose")
            << true << true << 4
            << "以下结果的查询条件为：(合并 5 秒内的重复弹幕，不分大小写和全半角)";
        QTest::newRow("exact") << true << false << 5
                               << "以下结果的查询条件为：(合并 5 秒内的重复弹幕)";
        QTest::newRow("cancel") << false << true << 5 << "以下结果的查询条件为：";
    }
    void mergeRepeatsThroughTheMenu() {
        QFETCH(bool, confirm);
        QFETCH(bool, loose);
        QFETCH(int, rows);
        QFETCH(QString, caption);
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CMergeRepeatsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            QCOMPARE(dialog->m_spinSeconds->value(), 10.0);
            QVERIFY(!dialog->m_checkLoose->isChecked());
            dialog->m_spinSeconds->setValue(5);
            dialog->m_checkLoose->setChecked(loose);
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
        Frame().CommandAction(ID_MERGE_REPEATS)->trigger();
        QVERIFY(seen);
        QCOMPARE(Frame().View()->model()->rowCount(), rows);
        QCOMPARE(Frame().m_wndCaptionBar->GetText(), caption);
        // Undo brings every comment back.
        Frame().CommandAction(ID_EDIT_UNDO)->trigger();
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
    }

    void saveAndTheQuestionBeforeClosing() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        Frame().View()->Model()->SetRowTicked(1, false);
        const QString out = m_scratch.filePath(QStringLiteral("out"));
        m_script->m_answers = {IDYES};
        m_script->m_savePaths = {ToCString(out)};
        QVERIFY(Frame().close());
        QCOMPARE(m_script->m_messages.size(), size_t(1));
        QCOMPARE(ToQString(m_script->m_messages[0]), QStringLiteral("需要保存之前的修改吗？"));
        QFile written(out + QStringLiteral(".xml"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QCOMPARE(text.count("<data>"), 4);
        QVERIFY(!text.contains(">a<"));
    }

    // The boxes the document asks through: their buttons, the default, and what Escape and
    // the close box answer.
    void messageBoxButtons_data() {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("action");  // a button's text, "Escape", "Enter" or "close"
        QTest::addColumn<int>("answer");
        const QStringList save{"保存", "不保存", "取消"};
        QTest::newRow("save") << unsigned(MB_SAVECHANGES) << save << "保存" << int(IDYES);
        QTest::newRow("don't save") << unsigned(MB_SAVECHANGES) << save << "不保存" << int(IDNO);
        QTest::newRow("cancel") << unsigned(MB_SAVECHANGES) << save << "取消" << int(IDCANCEL);
        QTest::newRow("save, Escape")
            << unsigned(MB_SAVECHANGES) << save << "Escape" << int(IDCANCEL);
        QTest::newRow("save, close box")
            << unsigned(MB_SAVECHANGES) << save << "close" << int(IDCANCEL);
        QTest::newRow("save, Enter") << unsigned(MB_SAVECHANGES) << save << "Enter" << int(IDYES);
        QTest::newRow("yes/no, Escape") << unsigned(MB_YESNO | MB_ICONWARNING)
                                        << QStringList{"Yes", "No"} << "Escape" << int(IDNO);
        QTest::newRow("yes/no, yes")
            << unsigned(MB_YESNO) << QStringList{"Yes", "No"} << "Yes" << int(IDYES);
        QTest::newRow("ok/cancel, Escape")
            << unsigned(MB_OKCANCEL) << QStringList{"OK", "Cancel"} << "Escape" << int(IDCANCEL);
        QTest::newRow("ok, close box")
            << unsigned(MB_OK | MB_ICONERROR) << QStringList{"OK"} << "close" << int(IDOK);
    }
    void messageBoxButtons() {
        QFETCH(unsigned, type);
        QFETCH(QStringList, buttons);
        QFETCH(QString, action);
        QFETCH(int, answer);
        // Looked at while the box runs; compared once it has closed, so that a failure cannot
        // leave it open.
        QString title, text, defaultText;
        QStringList texts;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* button : box->buttons()) texts << button->text();
            if (box->defaultButton()) defaultText = box->defaultButton()->text();
            if (action == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (action == "Enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == "close")
                box->close();
            else
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == action) button->click();
        });
        const int got = Frame().MessageBox(u"需要保存之前的修改吗？", u"文档已更改", type);
        QCOMPARE(title, QStringLiteral("文档已更改"));
        QCOMPARE(text, QStringLiteral("需要保存之前的修改吗？"));
        // The box orders the buttons by the platform's habit; the set is what counts.
        texts.sort();
        QStringList expected = buttons;
        expected.sort();
        QCOMPARE(texts, expected);
        QCOMPARE(defaultText, buttons.front());
        QCOMPARE(got, answer);
    }

    // Escape in the real question before closing keeps the window and the changes.
    void escapeInTheQuestionKeepsTheWindow() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        Frame().View()->Model()->SetRowTicked(1, false);
        Doc().SetWindow(&Frame());
        QTimer::singleShot(0, this, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!Frame().close());
        QVERIFY(Frame().isVisible());
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().m_AllSubs[1].ticked, 0);
    }

    void failedSaveKeepsTheWindowOpen() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        Frame().View()->Model()->SetRowTicked(0, false);
        m_script->m_answers = {IDYES, IDOK};
        m_script->m_savePaths = {CString(u"/nonexistent-folder/out.xml")};
        QVERIFY(!Frame().close());
        QVERIFY(Frame().isVisible());
        QCOMPARE(m_script->m_messages.size(), size_t(2));
        QVERIFY(ToQString(m_script->m_messages[1]).contains("/nonexistent-folder/out.xml"));
    }

    void lookChangeSurvivesARestart() {
        Frame().CommandAction(ID_VIEW_APPLOOK_WIN_2000)->trigger();
        QCOMPARE(Frame().m_nAppLook, unsigned(ID_VIEW_APPLOOK_WIN_2000));
        QVERIFY(Frame().CommandAction(ID_VIEW_APPLOOK_WIN_2000)->isChecked());
        QVERIFY(!Frame().CommandAction(ID_VIEW_APPLOOK_OFF_2007_BLUE)->isChecked());
        QCOMPARE(StyleName(), QStringLiteral("windows"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xd4, 0xd0, 0xc8));
        Restart();
        QCOMPARE(Frame().m_nAppLook, unsigned(ID_VIEW_APPLOOK_WIN_2000));
        QVERIFY(Frame().CommandAction(ID_VIEW_APPLOOK_WIN_2000)->isChecked());
        QCOMPARE(StyleName(), QStringLiteral("windows"));

        Frame().CommandAction(ID_VIEW_APPLOOK_OFF_2007_BLACK)->trigger();
        QCOMPARE(StyleName(), QStringLiteral("fusion"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x53, 0x53, 0x53));
        // The list keeps its own colours in every look.
        QCOMPARE(Frame().View()->palette().color(QPalette::Base), QColor(242, 251, 255));
        Restart();
        QCOMPARE(Frame().m_nAppLook, unsigned(ID_VIEW_APPLOOK_OFF_2007_BLACK));
    }

    void unknownStoredLookShowsBlueWithoutRadioMark() {
        m_app.reset();
        QSettings().setValue("ApplicationLook", 300);
        Start();
        QCOMPARE(Frame().m_nAppLook, 300u);
        for (unsigned look = ID_VIEW_APPLOOK_WIN_2000; look <= ID_VIEW_APPLOOK_OFF_2007_AQUA;
             ++look)
            QVERIFY(!Frame().CommandAction(look)->isChecked());
        QCOMPARE(StyleName(), QStringLiteral("fusion"));
    }

    void captionBarToggle() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        Frame().CommandAction(ID_VIEW_CAPTION_BAR)->trigger();
        QVERIFY(Frame().m_wndCaptionBar->isHidden());
        QVERIFY(!Frame().CommandAction(ID_VIEW_CAPTION_BAR)->isChecked());
        Frame().CommandAction(ID_VIEW_CAPTION_BAR)->trigger();
        QVERIFY(Frame().m_wndCaptionBar->isVisible());
        QVERIFY(Frame().CommandAction(ID_VIEW_CAPTION_BAR)->isChecked());
        QCOMPARE(Frame().m_wndCaptionBar->GetText(), QStringLiteral("以下结果的查询条件为："));
    }

    // The timeline is a pane under the list, on at first start; the View menu toggles it.
    void timelinePaneToggles() {
        QDockWidget* dock = Frame().TimelineDock();
        QVERIFY(dock->isVisible());
        QCOMPARE(Frame().dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        QVERIFY(dock->geometry().top() >=
                Frame().View()->mapTo(&Frame(), QPoint(0, 0)).y() + Frame().View()->height());
        QVERIFY(Frame().CommandAction(ID_VIEW_TIMELINE)->isChecked());
        Frame().CommandAction(ID_VIEW_TIMELINE)->trigger();
        QVERIFY(dock->isHidden());
        QVERIFY(!Frame().CommandAction(ID_VIEW_TIMELINE)->isChecked());
        Frame().CommandAction(ID_VIEW_TIMELINE)->trigger();
        QVERIFY(dock->isVisible());
        dock->close();  // its own close button
        QVERIFY(!Frame().CommandAction(ID_VIEW_TIMELINE)->isChecked());
        // It takes the keyboard focus and draws in the look's colours: dark in a dark look.
        QVERIFY(Frame().TimelinePane()->focusPolicy() & Qt::TabFocus);
        Frame().CommandAction(ID_VIEW_APPLOOK_OFF_2007_BLACK)->trigger();
        QVERIFY(Frame().TimelinePane()->palette().color(QPalette::Window).lightness() < 128);
        Frame().CommandAction(ID_VIEW_APPLOOK_OFF_2007_BLUE)->trigger();
        QVERIFY(Frame().TimelinePane()->palette().color(QPalette::Window).lightness() >= 128);
    }

    // The pane follows the results of queries through the toolbar, Undo and New, and a click
    // on it selects the first result at that time in the list.
    void timelineFollowsTheResultsAndPicksRows() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        CTimelinePane* pane = Frame().TimelinePane();
        auto sum = [](const std::vector<int>& counts) {
            return std::accumulate(counts.begin(), counts.end(), 0);
        };
        QCOMPARE(sum(pane->Buckets().all), 5);
        QCOMPARE(sum(pane->Buckets().results), 5);
        Combo()->SelectItem(5);
        ValueBox()->Edit()->setText(QStringLiteral("60"));
        Frame().CommandAction(ID_QUERY_NEW)->trigger();
        const int shown = Frame().View()->model()->rowCount();
        QVERIFY(shown > 0 && shown < 5);
        QCOMPARE(sum(pane->Buckets().results), shown);
        QCOMPARE(sum(pane->Buckets().all), 5);
        Frame().CommandAction(ID_EDIT_UNDO)->trigger();  // Undo
        QCOMPARE(sum(pane->Buckets().results), 5);

        // The last bucket holds a result; clicking it selects that row and makes it current.
        const int last = pane->Buckets().Count() - 1;
        const QPoint at(pane->BucketCentre(last), pane->height() / 2);
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, at);
        const QModelIndex current = Frame().View()->currentIndex();
        QVERIFY(current.isValid());
        const int record = Doc().m_Results[current.row()];
        const double time = ToQString(Doc().m_AllSubs[record].playTime).toDouble();
        QCOMPARE(pane->Buckets().BucketOf(time), last);
        QVERIFY(Frame().View()->selectionModel()->isRowSelected(current.row(), QModelIndex()));

        QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(pane->Buckets().Count(), 0);
    }

    void layoutSurvivesARestart() {
        Frame().CommandAction(ID_VIEW_TIMELINE)->trigger();  // the timeline pane
        Frame().CommandAction(ID_VIEW_STATUS_BAR)->trigger();
        Frame().CommandAction(ID_VIEW_CAPTION_BAR)->trigger();
        Frame().m_wndToolBar->toggleViewAction()->trigger();
        QVERIFY(Frame().m_wndToolBar->isHidden());
        Frame().resize(900, 500);
        QVERIFY(Frame().close());
        Restart();
        QVERIFY(Frame().m_wndStatusBar->isHidden());
        QVERIFY(!Frame().CommandAction(ID_VIEW_STATUS_BAR)->isChecked());
        QVERIFY(Frame().m_wndCaptionBar->isHidden());
        QVERIFY(Frame().m_wndToolBar->isHidden());
        QVERIFY(Frame().TimelineDock()->isHidden());
        QVERIFY(!Frame().CommandAction(ID_VIEW_TIMELINE)->isChecked());
        QCOMPARE(Frame().size(), QSize(900, 500));
    }

    // The preview is off at first; View > Preview toggles it, its state survives a restart,
    // and it moves to the play time of the row that becomes current.
    void previewPane() {
        CPreviewPane* preview = Frame().Preview();
        QVERIFY(preview->isHidden());
        QVERIFY(!Frame().CommandAction(ID_VIEW_PREVIEW)->isChecked());
        Frame().CommandAction(ID_VIEW_PREVIEW)->trigger();
        QVERIFY(preview->isVisible());
        QVERIFY(Frame().CommandAction(ID_VIEW_PREVIEW)->isChecked());

        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        CSiftwellView* view = Frame().View();
        for (int row : {3, 1}) {
            view->setCurrentIndex(view->model()->index(row, 1));
            const SubItem& sub = Doc().m_AllSubs[view->m_Rows[row]];
            QCOMPARE(preview->Position(), ToQString(sub.playTime).toDouble());
        }
        // A play time with text after its number seeks where the list and the sort read it.
        Doc().m_AllSubs[view->m_Rows[2]].playTime = CString(u"9.5s");
        view->setCurrentIndex(view->model()->index(2, 1));
        QCOMPARE(preview->Position(), 9.5);

        QVERIFY(Frame().close());
        Restart();
        QVERIFY(Frame().Preview()->isVisible());
        QVERIFY(Frame().CommandAction(ID_VIEW_PREVIEW)->isChecked());
        Frame().CommandAction(ID_VIEW_PREVIEW)->trigger();
        QVERIFY(Frame().Preview()->isHidden());
        QVERIFY(!Frame().CommandAction(ID_VIEW_PREVIEW)->isChecked());
    }

    void recentFiles() {
        QVERIFY(m_app->OpenDocumentFile(kSample));
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QAction* first = Frame().CommandAction(ID_FILE_MRU_FILE1);
        QCOMPARE(first->text(), QStringLiteral("&1 ") + kFiveComments);
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1 + 1)->text(),
                 QStringLiteral("&2 ") + kSample);
        QVERIFY(first->isEnabled());
        QVERIFY(!Frame().CommandAction(ID_FILE_MRU_FILE1 + 2)->isVisible());
        QCOMPARE(first->statusTip(), QStringLiteral("Open this document"));

        Restart();
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1 + 1)->text(),
                 QStringLiteral("&2 ") + kSample);
        Frame().CommandAction(ID_FILE_MRU_FILE1 + 1)->trigger();
        QCOMPARE(Doc().m_AllSubs.size(), size_t(31));
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 ") + kSample);

        // Declining the save question opens nothing and keeps the list as it was.
        Frame().View()->Model()->SetRowTicked(0, false);
        m_script->m_answers = {IDCANCEL};
        Frame().CommandAction(ID_FILE_MRU_FILE1 + 1)->trigger();
        QCOMPARE(Doc().m_AllSubs.size(), size_t(31));
        QVERIFY(Doc().IsModified());
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1 + 1)->text(),
                 QStringLiteral("&2 ") + kFiveComments);
        QCOMPARE(m_script->m_messages.size(), size_t(1));
        m_script->m_messages.clear();
        Doc().SetModifiedFlag(false);

        // A file that no longer loads leaves the list, after its message.
        const QString gone = m_scratch.filePath(QStringLiteral("gone.xml"));
        QFile::copy(kFiveComments, gone);
        QVERIFY(m_app->OpenDocumentFile(gone));
        QFile::remove(gone);
        Frame().CommandAction(ID_FILE_MRU_FILE1)->trigger();
        QCOMPARE(m_script->m_messages.size(), size_t(1));
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 ") + kSample);
    }

    void openCommandAddsToRecentFiles() {
        m_script->m_openPaths = {ToCString(kFiveComments)};
        Frame().CommandAction(ID_FILE_OPEN)->trigger();
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(Frame().windowTitle(), kFiveComments + "[*]");
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1)->text(),
                 QStringLiteral("&1 ") + kFiveComments);
    }

    void commandLine() {
        m_app.reset();
        Start({QStringLiteral("siftwell"), QStringLiteral("--trace"), kFiveComments});
        QVERIFY(IsTraceEnabled());
        SetTraceEnabled(false);
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(Frame().windowTitle(), kFiveComments + "[*]");
    }

    // A name that is not UTF-8, from the command line, the recent-file list and a drop.
    void namesThatAreNotUtf8KeepTheirBytes() {
        const QByteArray bytes = QFile::encodeName(m_scratch.path()) + "/lat\xE9.xml";
        std::filesystem::copy_file(kFiveComments.toStdString(), bytes.toStdString());
        const QString path = PathFromSystemBytes(bytes);

        m_app.reset();
        QByteArray program("siftwell");
        char* argv[] = {program.data(), const_cast<char*>(bytes.constData())};
        Start(ArgumentsFromSystem(2, argv));
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(PathToSystem(Doc().m_strOpenPath), bytes.toStdString());

        Restart();
        QCOMPARE(Frame().CommandAction(ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 ") + path);
        Frame().CommandAction(ID_FILE_MRU_FILE1)->trigger();
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(PathToSystem(Doc().m_strOpenPath), bytes.toStdString());

        QVERIFY(m_app->OpenDocumentFile(kSample));
        QMimeData data;
        data.setUrls({QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"))});
        const QPoint centre = Frame().rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &enter);
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &drop);
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(PathToSystem(Doc().m_strOpenPath), bytes.toStdString());
    }

    void droppedFileOpens() {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(kFiveComments)});
        const QPoint centre = Frame().rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &drop);
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
        QCOMPARE(Doc().m_strOpenPath, ToCString(kFiveComments));
    }

    void newEmptiesTheList() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(Frame().View()->model()->rowCount(), 0);
        QVERIFY(Doc().m_AllSubs.empty());
        QCOMPARE(Frame().windowTitle(), QStringLiteral("Untitled[*] - Siftwell"));
    }

    void longWorkShowsProgress() {
        Frame().BeginProgress(false);
        Frame().ShowProgress(CString(u"正在载入弹幕"), 0, 100);
        QVERIFY(Frame().IsShowingProgress());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(!Frame().ProgressBar()->isVisible());  // not before half a second
        QTest::qSleep(600);
        Frame().ShowProgress(CString(u"正在载入弹幕"), 50, 100);
        QVERIFY(Frame().ProgressBar()->isVisible());
        QCOMPARE(Frame().ProgressBar()->value(), 500);
        QCOMPARE(Frame().m_wndStatusBar->currentMessage(), QStringLiteral("正在载入弹幕"));
        // A step at its total does not end the run: the next step shows in its place.
        Frame().ShowProgress(CString(u"正在载入弹幕"), 100, 100);
        QVERIFY(Frame().IsShowingProgress());
        QTest::qSleep(60);
        Frame().ShowProgress(CString(u"正在读取弹幕文件"), 1 << 20, 4 << 20);
        QVERIFY(Frame().ProgressBar()->isVisible());
        QCOMPARE(Frame().ProgressBar()->maximum(), 1000);
        QCOMPARE(Frame().ProgressBar()->value(), 250);
        QCOMPARE(Frame().m_wndStatusBar->currentMessage(), QStringLiteral("正在读取弹幕文件"));
        Frame().EndProgress();
        QVERIFY(!Frame().IsShowingProgress());
        QVERIFY(!Frame().ProgressBar()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The idle text ("Ready") gives way to every message, also after the status bar or the
    // window was hidden and shown again with a message up, and comes back when it goes.
    // View > Timeline Scale and the timeline's own context menu choose its scale, marked.
    void timelineScaleCommands() {
        CTimelinePane* pane = Frame().TimelinePane();
        QCOMPARE(pane->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(pane->actions(), (QList<QAction*>{Frame().CommandAction(ID_TIMELINE_SCALE_LINEAR),
                                                   Frame().CommandAction(ID_TIMELINE_SCALE_SQRT),
                                                   Frame().CommandAction(ID_TIMELINE_SCALE_LOG)}));
        QVERIFY(Frame().ExecuteCommand(ID_TIMELINE_SCALE_LOG));
        QCOMPARE(pane->GetScale(), CTimelinePane::Scale::Logarithmic);
        QVERIFY(Frame().CommandAction(ID_TIMELINE_SCALE_LOG)->isChecked());
        QVERIFY(!Frame().CommandAction(ID_TIMELINE_SCALE_LINEAR)->isChecked());
        Frame().CommandAction(ID_TIMELINE_SCALE_LINEAR)->trigger();
        QCOMPARE(pane->GetScale(), CTimelinePane::Scale::Linear);
    }

    void idleTextNeverShowsUnderAMessage() {
        QLabel* idle = nullptr;
        for (QLabel* label : Frame().m_wndStatusBar->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Ready")) idle = label;
        QVERIFY(idle);
        QVERIFY(idle->isVisible());
        Frame().ShowStatusMessage(CString(u"已取消打开文件"));
        QVERIFY(!idle->isVisible());
        Frame().ExecuteCommand(ID_VIEW_STATUS_BAR);
        Frame().ExecuteCommand(ID_VIEW_STATUS_BAR);
        QVERIFY(Frame().m_wndStatusBar->isVisible());
        QVERIFY(!idle->isVisible());
        Frame().hide();
        Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
        QVERIFY(!idle->isVisible());
        Frame().BeginProgress(false);
        QTest::qSleep(600);
        Frame().ShowProgress(CString(u"正在读取弹幕文件"), 1, 4);
        QVERIFY(!idle->isVisible());
        Frame().EndProgress();
        QVERIFY(Frame().m_wndStatusBar->currentMessage().isEmpty());
        QVERIFY(idle->isVisible());
    }

    void lockIndicatorsFollowTheKeyboardLeds() {
        // A folder laid out like /sys/class/leds: Caps Lock on, Num Lock off, no Scroll Lock.
        QTemporaryDir leds;
        auto setLed = [&](const QString& name, const char* value) {
            QDir(leds.path()).mkpath(name);
            QFile file(leds.filePath(name + "/brightness"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(value);
        };
        setLed("input3::capslock", "1\n");
        setLed("input3::numlock", "0\n");
        CLockIndicators indicators({"CAP", "NUM", "SCRL"}, nullptr, leds.path());
        QCOMPARE(indicators.Texts(), (QStringList{"CAP", ""}));
        setLed("input3::numlock", "1\n");
        indicators.Refresh();
        QCOMPARE(indicators.Texts(), (QStringList{"CAP", "NUM"}));
        CLockIndicators none({"CAP", "NUM", "SCRL"}, nullptr, m_scratch.filePath("no-leds"));
        QCOMPARE(none.Texts(), QStringList{});
    }

    // The save dialog shows the filter's types with the given one selected, and reports the
    // type the user picked.
    void saveDialogReportsTheChosenType() {
        const CString filter(u"Site (*.xml)|*.xml|Compact (*.xml)|*.xml|All Files (*.*)|*.*||");
        const QString target = m_scratch.filePath(QStringLiteral("typed.xml"));
        QStringList shown;
        QString selected;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            dialog->selectNameFilter(QStringLiteral("Site (*.xml)"));
            dialog->selectFile(target);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        CString path;
        int type = 1;
        QVERIFY(Frame().RunSaveDialog(CString(u"file"), filter, path, type));
        QCOMPARE(shown, (QStringList{"Site (*.xml)", "Compact (*.xml)", "All Files (*.*)"}));
        QCOMPARE(selected, QStringLiteral("Compact (*.xml)"));
        QCOMPARE(type, 0);
        QCOMPARE(ToQString(path), target);
    }

    void aboutAndExit() {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            seen = dialog->windowTitle() == QStringLiteral("About Siftwell");
            dialog->close();
        });
        Frame().CommandAction(ID_APP_ABOUT)->trigger();
        QVERIFY(seen);
        Frame().CommandAction(ID_APP_EXIT)->trigger();
        QVERIFY(!Frame().isVisible());
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
