// SPDX-License-Identifier: MIT
// The main window as a user works in it: the counts pane, the keyboard paths, the caption
// bar's height with a long query chain, the caption naming the file Save writes with the
// modified mark, copying with Ctrl+C, the rows' context menu, the list's columns across runs
// and where the file dialogs start.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>

#include "ScriptedWindow.h"
#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/CaptionBar.h"
#include "ui/CountsPane.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/QueryComboButton.h"
#include "ui/SiftwellView.h"
#include "ui/ToolBarEditBoxButton.h"

namespace {

const QString kFiveComments = QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml");

QString Folder(const QString& path) { return QDir::cleanPath(QFileInfo(path).absolutePath()); }

}  // namespace

class FrameUsabilityTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_scratch;
    std::unique_ptr<CSiftwellApp> m_app;
    std::unique_ptr<ScriptedWindow> m_script;

    CMainFrame& Frame() { return m_app->MainFrame(); }
    CSiftwellDoc& Doc() { return m_app->Document(); }
    CSiftwellView& View() { return *Frame().View(); }
    void Start() {
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell")}));
        m_script = std::make_unique<ScriptedWindow>(Frame());
        Doc().SetWindow(m_script.get());
        Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    }
    void Restart() {
        m_app.reset();
        Start();
    }
    QComboBox* Combo() {
        return qobject_cast<CQueryComboButton*>(Frame().m_wndToolBar->FindButton(20000))->Combo();
    }
    QLineEdit* ValueBox() {
        return qobject_cast<CToolBarEditBoxButton*>(Frame().m_wndToolBar->FindButton(1001))->Edit();
    }
    // Runs trigger, which shows a file dialog, and returns the folder the dialog showed
    // first; the dialog then confirms choose, or is cancelled when choose is empty.
    QString DialogStartFolder(const std::function<void()>& trigger, const QString& choose = {}) {
        QString folder;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            folder = QDir::cleanPath(dialog->directory().absolutePath());
            if (choose.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(choose);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        trigger();
        return folder;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() {
        ClearProgramSettings();
        Start();
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
    }
    void cleanup() {
        if (m_app) Doc().SetModifiedFlag(false);
        m_app.reset();
        m_script.reset();
    }

    // The pane follows queries, undo and redo, ticks by key and by command, and New.
    void countsFollowEveryChange() {
        struct Step {
            const char* what;
            std::function<void()> act;
            const char* counts;
        };
        const Step steps[] = {
            {"loaded", [] {}, "共 5 条 · 显示 5 条 · 已勾选 5 条"},
            {"query typed in the value box",
             [&] {
                 QTest::keyClicks(ValueBox(), "l");
                 QTest::keyClick(ValueBox(), Qt::Key_Return);
             },
             "共 5 条 · 显示 1 条 · 已勾选 5 条"},
            {"space unticks the current row",
             [&] {
                 View().setFocus();
                 View().setCurrentIndex(View().model()->index(0, 2));
                 QTest::keyClick(&View(), Qt::Key_Space);
             },
             "共 5 条 · 显示 1 条 · 已勾选 4 条"},
            {"undo", [&] { QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier); },
             "共 5 条 · 显示 5 条 · 已勾选 4 条"},
            {"redo", [&] { QTest::keyClick(&View(), Qt::Key_Y, Qt::ControlModifier); },
             "共 5 条 · 显示 1 条 · 已勾选 4 条"},
            {"all rows ticked by command",
             [&] {
                 Frame().ExecuteCommand(32783);
                 View().selectAll();
                 Frame().ExecuteCommand(32820);
             },
             "共 5 条 · 显示 5 条 · 已勾选 5 条"},
            {"new",
             [&] {
                 Doc().SetModifiedFlag(false);
                 QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
             },
             "共 0 条 · 显示 0 条 · 已勾选 0 条"},
        };
        QVERIFY(Frame().m_wndStatusBar->isAncestorOf(Frame().CountsPane()));
        for (const Step& step : steps) {
            step.act();
            QTRY_COMPARE_WITH_TIMEOUT(Frame().CountsPane()->text(), QString::fromUtf8(step.counts),
                                      1000);
        }
    }

    void ctrlFSelectsTheValueText() {
        ValueBox()->setText(QStringLiteral("hello"));
        View().setFocus();
        QTest::keyClick(&View(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), ValueBox());
        QCOMPARE(ValueBox()->selectedText(), QStringLiteral("hello"));
        // Typing replaces the old value.
        QTest::keyClicks(ValueBox(), "w");
        QCOMPARE(ValueBox()->text(), QStringLiteral("w"));
    }

    void ctrlFShowsAHiddenToolbar() {
        Frame().m_wndToolBar->hide();
        QTest::keyClick(&View(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(Frame().m_wndToolBar->isVisible());
        QCOMPARE(QApplication::focusWidget(), ValueBox());
    }

    void tabGoesRoundListConditionAndValue() {
        View().setFocus();
        auto focusIn = [](QWidget* widget) {
            QWidget* focus = QApplication::focusWidget();
            return focus == widget || widget->isAncestorOf(focus);
        };
        const struct {
            Qt::Key key;
            QWidget* expected;
        } presses[] = {{Qt::Key_Tab, Combo()},     {Qt::Key_Tab, ValueBox()},
                       {Qt::Key_Tab, &View()},     {Qt::Key_Backtab, ValueBox()},
                       {Qt::Key_Backtab, Combo()}, {Qt::Key_Backtab, &View()}};
        for (const auto& press : presses) {
            QTest::keyClick(QApplication::focusWidget(), press.key);
            QVERIFY2(focusIn(press.expected),
                     QApplication::focusWidget()->metaObject()->className());
        }
    }

    void escapeInTheValueBoxReturnsToTheList() {
        ValueBox()->setFocus();
        QTest::keyClicks(ValueBox(), "abc");
        QTest::keyClick(ValueBox(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), &View());
        QCOMPARE(ValueBox()->text(), QStringLiteral("abc"));
    }

    void redoKeys_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Ctrl+Y") << QKeySequence(QStringLiteral("Ctrl+Y"));
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
    }
    void redoKeys() {
        QFETCH(QKeySequence, key);
        Doc().RunQuery(QueryCondition::Contains, CString(u"l"), true);
        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Doc().m_nHistoryPos, 0);
        QTest::keySequence(&View(), key);
        QCOMPARE(Doc().m_nHistoryPos, 1);
        QCOMPARE(Doc().m_Results, (std::vector<int>{3}));
    }

    // In the value box Ctrl+Z undoes the typing; in the list it undoes the query.
    void ctrlZInTheValueBoxUndoesTyping() {
        Doc().RunQuery(QueryCondition::Contains, CString(u"l"), true);
        ValueBox()->setFocus();
        QTest::keyClicks(ValueBox(), "xy");
        QTest::keyClick(ValueBox(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(ValueBox()->text() != QStringLiteral("xy"));
        QCOMPARE(Doc().m_nHistoryPos, 1);
        View().setFocus();
        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Doc().m_nHistoryPos, 0);
    }

    // Each item of View > Sort By orders the list exactly as a click on that header does.
    void sortByMenuActsAsHeaderClicks_data() {
        QTest::addColumn<int>("column");
        for (int column = 0; column < 7; ++column)
            QTest::newRow(qPrintable(QString::number(column))) << column;
    }
    void sortByMenuActsAsHeaderClicks() {
        QFETCH(int, column);
        Doc().SetTicked(2, 0);  // column 0 orders by the check box
        QHeaderView* header = View().horizontalHeader();
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        const std::vector<int> clicked = Doc().m_Results;
        Frame().ExecuteCommand(32783);  // all comments in file order again
        QCOMPARE(Doc().m_Results, (std::vector<int>{0, 1, 2, 3, 4}));

        QMenu* view = Frame().m_wndMenuBar->actions().at(2)->menu();
        QMenu* sortBy = view->actions().at(5)->menu();
        QVERIFY(sortBy);
        sortBy->actions().at(column)->trigger();
        QCOMPARE(Doc().m_Results, clicked);
        QCOMPARE(View().m_Rows, clicked);
    }

    // Fifty conditions keep the caption bar at three lines, the list and the status bar in
    // the window; the tooltip holds the whole chain.
    void captionBarStaysThreeLinesHigh() {
        CCaptionBar* bar = Frame().m_wndCaptionBar;
        Doc().RunQuery(QueryCondition::Contains, CString(u"a b"), true);
        Doc().RunQuery(QueryCondition::NotContains, CString(u"x"), true);
        Doc().RunQuery(QueryCondition::NotContains, CString(u"y"), true);
        QTRY_VERIFY(bar->ShownText().count(QLatin1Char('\n')) == 2);
        QCOMPARE(bar->CutText(), QString());
        const int threeLines = bar->height();
        for (int i = 0; i < 47; ++i)
            Doc().RunQuery(QueryCondition::NotContains, ToCString(QStringLiteral("zz%1").arg(i)),
                           true);
        QApplication::processEvents();
        QCOMPARE(bar->GetText().count(QLatin1Char('\n')), 49);
        QCOMPARE(bar->ShownText().count(QLatin1Char('\n')), 2);
        QVERIFY(bar->ShownText().endsWith(QStringLiteral("zz46\")")));
        QCOMPARE(bar->height(), threeLines);
        QVERIFY(View().height() > 100);
        QVERIFY(Frame().m_wndStatusBar->isVisible());
        QVERIFY(Frame().m_wndStatusBar->geometry().bottom() < Frame().height());

        QCOMPARE(bar->CutText(), bar->GetText());
        QLabel* text = nullptr;
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (label->text() == bar->ShownText()) text = label;
        QVERIFY(text);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), text->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(text, &help);
        QVERIFY(QToolTip::isVisible());
        const QString tip = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
        QVERIFY(tip.contains(QStringLiteral("\"a b\"")));
        for (int i = 0; i < 47; ++i) QVERIFY(tip.contains(QStringLiteral("zz%1\"").arg(i)));
        QToolTip::hideText();

        // Back at a short chain the bar shows it whole, with no tooltip.
        Frame().ExecuteCommand(32783);
        QCOMPARE(bar->CutText(), QString());
        QCOMPARE(bar->ShownText(), bar->GetText());
    }

    void captionBarCutsALineWiderThanTheWindow() {
        const QString line =
            QStringLiteral("以下结果的查询条件为：") + QString(400, QLatin1Char('w'));
        Frame().SetCaptionBarText(ToCString(line));
        QApplication::processEvents();
        QVERIFY(Frame().m_wndCaptionBar->ShownText().endsWith(QChar(0x2026)));
        QCOMPARE(Frame().m_wndCaptionBar->CutText(), line);
        QVERIFY(Frame().width() <= 1120);
    }

    // The caption names the file Save writes, with the modified mark while changes wait.
    void captionNamesTheSavedFileAndMarksChanges() {
        QCOMPARE(Frame().windowTitle(), kFiveComments + "[*]");
        QVERIFY(!Frame().isWindowModified());
        View().setCurrentIndex(View().model()->index(1, 2));
        QTest::keyClick(&View(), Qt::Key_Space);
        QVERIFY(Frame().isWindowModified());

        const QString saved = m_scratch.filePath(QStringLiteral("kept.xml"));
        m_script->m_savePaths = {ToCString(saved)};
        Frame().ExecuteCommand(57604);
        QCOMPARE(Frame().windowTitle(), saved + "[*]");
        QVERIFY(!Frame().isWindowModified());

        View().selectAll();
        Frame().ExecuteCommand(32821);
        QVERIFY(Frame().isWindowModified());
        Frame().ExecuteCommand(57603);  // Save writes the same file without asking
        QCOMPARE(Frame().windowTitle(), saved + "[*]");
        QVERIFY(!Frame().isWindowModified());
    }

    void ctrlCCopiesTheSelectedRowsWithTitles() {
        View().horizontalHeader()->moveSection(2, 0);  // the order seen is the order copied
        for (int row : {3, 1})
            View().selectionModel()->select(
                View().model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        View().setFocus();
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("字幕\t序号\t开始时间\t字幕颜色\t字幕字号\t字幕模式\t评论时间\n"
                                "a\t1\t9.5\t#0000FF\t18\t5\t2012-01-01 12:01\n"
                                "hello world\t3\t1.5\t#1FFFFFF\t25\t1\t2012-01-01 12:03\n"));
        // In the value box Ctrl+C copies the box's selected text.
        ValueBox()->setText(QStringLiteral("typed"));
        ValueBox()->setFocus();
        ValueBox()->selectAll();
        QTest::keyClick(ValueBox(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("typed"));
    }

    void rowContextMenu() {
        QCOMPARE(View().contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList texts;
        for (QAction* action : View().actions())
            texts << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(texts, (QStringList{"&Tick", "&Untick", "-", "&Copy\tCtrl+C", "-",
                                     "&Filter on This Text"}));
        for (QAction* action : View().actions()) QVERIFY(action->isEnabled());

        View().setCurrentIndex(View().model()->index(1, 2));  // "a"
        View().actions().at(1)->trigger();
        QCOMPARE(Doc().m_AllSubs[1].ticked, 0);
        View().actions().at(0)->trigger();
        QCOMPARE(Doc().m_AllSubs[1].ticked, 1);
        View().actions().at(5)->trigger();
        QCOMPARE(Doc().m_Results, (std::vector<int>{1}));
        QVERIFY(
            Frame().m_wndCaptionBar->GetText().contains(QStringLiteral("(包含如下字句：\"a\")")));
    }

    void columnWidthsAndOrderSurviveARestart() {
        QHeaderView* header = View().horizontalHeader();
        header->resizeSection(6, 222);
        header->moveSection(header->visualIndex(3), 0);
        QVERIFY(Frame().close());
        Restart();
        header = View().horizontalHeader();
        QCOMPARE(header->sectionSize(6), 222);
        // The text column takes what the others leave free.
        int total = 0;
        for (int column = 0; column < header->count(); ++column)
            total += header->sectionSize(column);
        QCOMPARE(total, std::max(View().viewport()->width(), total - header->sectionSize(2) + 430));
        QCOMPARE(header->visualIndex(3), 0);
        QCOMPARE(header->count(), 7);
        // A header click still sorts by the column's own index.
        QCOMPARE(header->logicalIndex(0), 3);
    }

    // The dialogs start in the current file's folder, else the last folder used (kept across
    // runs while it exists), else the home folder.
    void fileDialogsStartFolder() {
        Doc().SetWindow(&Frame());
        Doc().OnFileNew();
        const QString home = QDir::cleanPath(QDir::homePath());
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57601); }, kFiveComments), home);
        QCOMPARE(Doc().m_AllSubs.size(), size_t(5));
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57604); }), Folder(kFiveComments));

        const QString saved = m_scratch.filePath(QStringLiteral("copy.xml"));
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57604); }, saved),
                 Folder(kFiveComments));
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57601); }), Folder(saved));

        Frame().ExecuteCommand(57600);  // no file: the last folder used
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57601); }), Folder(saved));
        Restart();
        Doc().SetWindow(&Frame());
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57601); }), Folder(saved));

        // A last folder that is gone gives the home folder.
        QTemporaryDir gone;
        QSettings().setValue(QStringLiteral("Workspace/LastFolder"), gone.path());
        gone.remove();
        QCOMPARE(DialogStartFolder([&] { Frame().ExecuteCommand(57601); }), home);
    }
};

QTEST_MAIN(FrameUsabilityTest)
#include "FrameUsabilityTest.moc"
