// SPDX-License-Identifier: MIT
// Toolbar customisation over the real program: the customisation dialog, the query controls
// taken off and put back by a reset, user toolbars, the toolbar state across a restart, the
// toolbar menus, quick customisation with Alt and the user images.
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/SiftwellApp.h"
#include "document/QueryCondition.h"
#include "document/SiftwellDoc.h"
#include "res/MenuResource.h"
#include "tests/siftwell/StandardToolbar.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/CaptionBar.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/CustomizeDialog.h"
#include "ui/MainFrame.h"
#include "ui/QueryComboButton.h"
#include "ui/QuickCustomize.h"
#include "ui/SiftwellView.h"
#include "ui/ToolBarCustomizeButton.h"
#include "ui/ToolBarEditBoxButton.h"
#include "ui/UiLanguage.h"
#include "ui/UserImages.h"
#include "ui/UserToolBars.h"

namespace {

const QString kFiveComments = QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml");
const QString kUserImages = QStringLiteral(TEST_DATA_DIR "/siftwell/UserImages.bmp");

QList<unsigned> Commands(const CCustomMFCToolBar& toolbar) {
    QList<unsigned> commands;
    for (QAction* button : toolbar.Buttons()) commands << CCustomMFCToolBar::CommandOf(button);
    return commands;
}

QStringList ComboItems(const CQueryComboButton* combo) {
    QStringList items;
    for (int i = 0; i < combo->Combo()->count(); ++i) items << combo->Combo()->itemText(i);
    return items;
}

// The texts of a menu's items, "-" for a separator.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

// Runs answer on the next modal dialog (a name prompt or a question) once it is up.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        answer(modal);
    });
}

void AnswerName(const QString& name) {
    AnswerNextModal([name](QWidget* modal) {
        auto* prompt = qobject_cast<QInputDialog*>(modal);
        QVERIFY(prompt);
        prompt->setTextValue(name);
        prompt->accept();
    });
}

void AnswerYes() {
    AnswerNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        box->button(QMessageBox::Yes)->click();
    });
}

// A BMP file of 24-bit pixels of one colour.
QByteArray Bitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::cyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

class ToolbarCustomizeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    std::unique_ptr<CSiftwellApp> m_app;

    CMainFrame& Frame() { return m_app->MainFrame(); }
    CSiftwellDoc& Doc() { return m_app->Document(); }
    CCustomMFCToolBar& Standard() { return *Frame().m_wndToolBar; }
    void Start() {
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell")}));
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    }
    // Closes the window as the user does (which saves the layout), then starts again.
    void Restart() {
        QVERIFY(Frame().close());
        m_app.reset();
        Start();
    }

    CCustomizeDialog* OpenDialog() {
        Frame().ExecuteCommand(ID_VIEW_CUSTOMIZE);
        CCustomizeDialog* dialog = Frame().CustomizeDialog();
        if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
        return dialog;
    }
    template <class T>
    static T* Child(CCustomizeDialog* dialog, const char* name) {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    static QPushButton* Button(CCustomizeDialog* dialog, const QString& text) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text().remove(QLatin1Char('&')) == text) return button;
        return nullptr;
    }
    // Picks command id in the commands list of the category called category.
    static bool PickCommand(CCustomizeDialog* dialog, const QString& category, unsigned id) {
        auto* categories = Child<QComboBox>(dialog, "categoryCombo");
        categories->setCurrentIndex(categories->findText(category));
        auto* list = Child<QListWidget>(dialog, "commandList");
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toUInt() == id) {
                list->setCurrentRow(row);
                return true;
            }
        }
        return false;
    }
    static void PickButton(CCustomizeDialog* dialog, const CCustomMFCToolBar& toolbar,
                           unsigned id) {
        const QList<unsigned> commands = Commands(toolbar);
        Child<QListWidget>(dialog, "buttonList")->setCurrentRow(int(commands.indexOf(id)));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
    }
    void init() {
        ClearProgramSettings();
        Start();
    }
    void cleanup() {
        m_app.reset();
        UiLanguage::Install(std::string());
    }

    void customiseCommandFromEveryEntry() {
        // The toolbar's customise button, the View menu's toolbar list and the right click on
        // the toolbar area all offer command 126.
        QAction* customize = Frame().CommandAction(ID_VIEW_CUSTOMIZE);
        QVERIFY(customize && customize->isEnabled());
        QCOMPARE(customize->text(), QStringLiteral("Customize..."));
        auto* button = qobject_cast<CToolBarCustomizeButton*>(Standard().actions().last());
        QVERIFY(button);
        QVERIFY(button->Menu()->actions().contains(customize));

        CCustomMFCToolBar* mine = Frame().OnToolbarCreateNew(QStringLiteral("Mine"));
        QVERIFY(mine);
        QVERIFY(qobject_cast<CToolBarCustomizeButton*>(mine->actions().last()));
        QMenu* view = Frame().m_wndMenuBar->actions().at(2)->menu();
        QMenu* toolbars = view->actions().at(0)->menu();
        emit toolbars->aboutToShow();
        QCOMPARE(ItemTexts(toolbars), (QStringList{"Standard", "Mine", "-", "Customize..."}));
        toolbars->actions().at(1)->trigger();
        QVERIFY(mine->isHidden());

        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            offered = ItemTexts(menu);
            menu->close();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                Standard().mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&Standard(), &click);
        QTRY_VERIFY(!offered.isEmpty());
        QCOMPARE(offered, (QStringList{"Standard", "Mine", "-", "Customize..."}));

        customize->trigger();
        CCustomizeDialog* dialog = Frame().CustomizeDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->isModal());
        Frame().ExecuteCommand(ID_VIEW_CUSTOMIZE);
        QCOMPARE(Frame().CustomizeDialog(), dialog);  // one dialog at a time
        QCOMPARE(dialog->SelectedToolBar(), &Standard());
        dialog->close();
        QTRY_VERIFY(!Frame().CustomizeDialog());  // it destroys itself
    }

    void dialogOffersTheControlsEmpty() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        auto* combo =
            qobject_cast<CQueryComboButton*>(dialog->CommandButton(ID_QUERY_CONDITION_PLACEHOLDER));
        QVERIFY(combo);
        QCOMPARE(CCustomMFCToolBar::CommandOf(combo), unsigned(ID_QUERY_CONDITION_COMBO));
        QCOMPARE(combo->Combo()->count(), 0);
        auto* value =
            qobject_cast<CToolBarEditBoxButton*>(dialog->CommandButton(ID_QUERY_VALUE_PLACEHOLDER));
        QVERIFY(value);
        QCOMPARE(CCustomMFCToolBar::CommandOf(value), unsigned(ID_QUERY_VALUE_EDIT));
        QCOMPARE(dialog->CommandButton(ID_FILE_OPEN), Frame().CommandAction(ID_FILE_OPEN));
        QCOMPARE(dialog->CommandButton(4242), nullptr);

        // Added to the standard toolbar, the offered combo is a second, empty one; the first
        // keeps its six conditions and stays the one the document reads.
        PickButton(dialog, Standard(), ID_SELECT_DESELECT);
        QVERIFY(PickCommand(dialog, QStringLiteral("Standard"), ID_QUERY_CONDITION_PLACEHOLDER));
        Button(dialog, QStringLiteral("Add to Toolbar"))->click();
        QCOMPARE(Commands(Standard()).count(ID_QUERY_CONDITION_COMBO), 2);
        auto* added = qobject_cast<CQueryComboButton*>(Standard().Buttons().last());
        QVERIFY(added);
        QCOMPARE(added->Combo()->count(), 0);
        QCOMPARE(ComboItems(qobject_cast<CQueryComboButton*>(
                     Standard().FindButton(ID_QUERY_CONDITION_COMBO))),
                 Frame().m_QueryConditions);

        QVERIFY(PickCommand(dialog, QStringLiteral("Standard"), ID_QUERY_VALUE_PLACEHOLDER));
        Button(dialog, QStringLiteral("Add to Toolbar"))->click();
        QCOMPARE(Commands(Standard()).count(ID_QUERY_VALUE_EDIT), 2);
        QCOMPARE(Standard().Buttons().indexOf(Standard().FindButton(ID_QUERY_VALUE_EDIT)), 19);
    }

    void removedControlMakesQueriesChangeNothing_data() {
        QTest::addColumn<unsigned>("removed");
        QTest::addColumn<unsigned>("command");
        for (unsigned removed : {ID_QUERY_CONDITION_COMBO, ID_QUERY_VALUE_EDIT}) {
            const QByteArray what = removed == ID_QUERY_CONDITION_COMBO ? "combo" : "value box";
            QTest::newRow((what + ", Query").constData()) << removed << unsigned(ID_QUERY_NEW);
            QTest::newRow((what + ", Continue Query").constData())
                << removed << unsigned(ID_QUERY_CONTINUE);
            QTest::newRow((what + ", value box command").constData())
                << removed << unsigned(ID_QUERY_VALUE_EDIT);
        }
    }
    void removedControlMakesQueriesChangeNothing() {
        QFETCH(unsigned, removed);
        QFETCH(unsigned, command);
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        qobject_cast<CToolBarEditBoxButton*>(Standard().FindButton(ID_QUERY_VALUE_EDIT))
            ->Edit()
            ->setText(QStringLiteral("world a"));
        // One query first, so that there is a history and a condition text to keep.
        Frame().ExecuteCommand(ID_QUERY_NEW);
        QCOMPARE(Doc().m_Results, (std::vector<int>{1, 3}));
        Frame().ExecuteCommand(ID_EDIT_UNDO);  // undo: all five again, the query ahead in history
        const auto results = Doc().m_Results;
        const auto history = Doc().m_ResultHistory;
        const int position = Doc().m_nHistoryPos;
        const QString caption = Frame().m_wndCaptionBar->GetText();

        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        PickButton(dialog, Standard(), removed);
        Button(dialog, QStringLiteral("Remove"))->click();
        QVERIFY(!Standard().FindButton(removed));
        QCOMPARE(Standard().Buttons().size(), kStandardToolbarLayout.size() - 1);

        QVERIFY(Frame().ExecuteCommand(command, 0));
        QCOMPARE(Doc().m_Results, results);
        QCOMPARE(Doc().m_ResultHistory, history);
        QCOMPARE(Doc().m_nHistoryPos, position);
        QCOMPARE(Frame().m_wndCaptionBar->GetText(), caption);
        QCOMPARE(Frame().View()->model()->rowCount(), 5);
    }

    void resetPutsTheQueryControlsBack() {
        QVERIFY(m_app->OpenDocumentFile(kFiveComments));
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        for (unsigned id : {ID_QUERY_CONDITION_COMBO, ID_QUERY_VALUE_EDIT, ID_FILE_OPEN}) {
            PickButton(dialog, Standard(), id);
            Button(dialog, QStringLiteral("Remove"))->click();
        }
        Button(dialog, QStringLiteral("Add Separator"))->click();
        QVERIFY(!Standard().FindButton(ID_QUERY_CONDITION_COMBO));

        QVERIFY(Button(dialog, QStringLiteral("Reset..."))->isEnabled());
        AnswerYes();
        Button(dialog, QStringLiteral("Reset..."))->click();
        QCOMPARE(Commands(Standard()), kStandardToolbarLayout);
        auto* combo =
            qobject_cast<CQueryComboButton*>(Standard().FindButton(ID_QUERY_CONDITION_COMBO));
        QVERIFY(combo);
        QCOMPARE(ComboItems(combo), Frame().m_QueryConditions);
        QCOMPARE(combo->GetCurSel(), 0);
        QCOMPARE(combo->Combo()->currentText(), QStringLiteral("内容包含"));
        auto* value =
            qobject_cast<CToolBarEditBoxButton*>(Standard().FindButton(ID_QUERY_VALUE_EDIT));
        QVERIFY(value);
        QCOMPARE(value->GetContentsText(), QString());
        QVERIFY(qobject_cast<CToolBarCustomizeButton*>(Standard().actions().last()));
        // The dialog shows the reset toolbar.
        QCOMPARE(Child<QListWidget>(dialog, "buttonList")->count(), kStandardToolbarLayout.size());

        // The put-back controls are the ones queries read.
        QTest::keyClicks(value->Edit(), "world");
        QTest::keyClick(value->Edit(), Qt::Key_Return);
        QCOMPARE(Doc().m_Results, (std::vector<int>{3}));
    }

    void resetMessageInstallsControlsOnlyForTheStandardResources_data() {
        QTest::addColumn<unsigned>("resource");
        QTest::addColumn<bool>("installs");
        QTest::newRow("128") << 128u << true;
        QTest::newRow("129, the second image set") << 129u << true;
        QTest::newRow("another resource") << 130u << false;
        QTest::newRow("a user toolbar") << 0xE828u << false;
    }
    void resetMessageInstallsControlsOnlyForTheStandardResources() {
        QFETCH(unsigned, resource);
        QFETCH(bool, installs);
        // The resource layout as loaded, placeholders and all, before any reset message.
        Standard().LoadToolBar(MainToolbarResource(),
                               [this](unsigned id) { return Frame().CommandAction(id); });
        QVERIFY(Standard().FindButton(ID_QUERY_CONDITION_PLACEHOLDER));
        Frame().OnToolbarReset(resource);
        QCOMPARE(Standard().FindButton(ID_QUERY_CONDITION_COMBO) != nullptr, installs);
        QCOMPARE(Standard().FindButton(ID_QUERY_VALUE_EDIT) != nullptr, installs);
        QCOMPARE(Standard().FindButton(ID_QUERY_CONDITION_PLACEHOLDER) == nullptr, installs);
    }

    void userToolbarsCannotBeResetAndTheStandardCannotBeDeleted() {
        CCustomMFCToolBar* mine = Frame().OnToolbarCreateNew(QStringLiteral("Mine"));
        mine->InsertButton(-1, Frame().CommandAction(ID_FILE_OPEN));
        QVERIFY(!Frame().ResetToolBar(*mine));
        QCOMPARE(Commands(*mine), QList<unsigned>{ID_FILE_OPEN});
        QVERIFY(!Frame().UserToolBars().Delete(&Standard()));

        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(!Button(dialog, QStringLiteral("Delete"))->isEnabled());
        QVERIFY(!Button(dialog, QStringLiteral("Rename..."))->isEnabled());
        dialog->SelectToolBar(mine);
        QVERIFY(!Button(dialog, QStringLiteral("Reset..."))->isEnabled());
        QVERIFY(Button(dialog, QStringLiteral("Delete"))->isEnabled());
    }

    void userToolbarSurvivesARestart() {
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        AnswerName(QStringLiteral("My Tools"));
        Button(dialog, QStringLiteral("New..."))->click();
        QCOMPARE(Frame().UserToolBars().ToolBars().size(), 1);
        CCustomMFCToolBar* mine = Frame().UserToolBars().ToolBars().front();
        QCOMPARE(dialog->SelectedToolBar(), mine);
        QVERIFY(mine->isVisible());
        QVERIFY(PickCommand(dialog, QStringLiteral("File"), ID_FILE_OPEN));
        Button(dialog, QStringLiteral("Add to Toolbar"))->click();
        // The same command twice on one toolbar is not offered.
        QVERIFY(!Button(dialog, QStringLiteral("Add to Toolbar"))->isEnabled());
        QVERIFY(PickCommand(dialog, QStringLiteral("Standard"), ID_QUERY_CONDITION_PLACEHOLDER));
        Button(dialog, QStringLiteral("Add to Toolbar"))->click();
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_OPEN, ID_QUERY_CONDITION_COMBO}));
        // The standard toolbar changes too: Save goes, the condition is set to the fourth.
        dialog->SelectToolBar(&Standard());
        PickButton(dialog, Standard(), ID_FILE_SAVE);
        Button(dialog, QStringLiteral("Remove"))->click();
        qobject_cast<CQueryComboButton*>(Standard().FindButton(ID_QUERY_CONDITION_COMBO))
            ->SelectItem(3);
        // The user toolbar docks on the left.
        Frame().addToolBar(Qt::LeftToolBarArea, mine);

        Restart();
        QCOMPARE(Frame().UserToolBars().ToolBars().size(), 1);
        mine = Frame().UserToolBars().ToolBars().front();
        QCOMPARE(mine->windowTitle(), QStringLiteral("My Tools"));
        QCOMPARE(Frame().UserToolBars().IdOf(mine), 0xE828u);
        QVERIFY(mine->isVisible());
        QCOMPARE(Frame().toolBarArea(mine), Qt::LeftToolBarArea);
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_OPEN, ID_QUERY_CONDITION_COMBO}));
        QCOMPARE(mine->Buttons().front(), Frame().CommandAction(ID_FILE_OPEN));
        QCOMPARE(qobject_cast<CQueryComboButton*>(mine->Buttons().back())->Combo()->count(), 0);
        QVERIFY(qobject_cast<CToolBarCustomizeButton*>(mine->actions().last()));

        QList<unsigned> standard = kStandardToolbarLayout;
        standard.removeOne(ID_FILE_SAVE);
        QCOMPARE(Commands(Standard()), standard);
        auto* combo =
            qobject_cast<CQueryComboButton*>(Standard().FindButton(ID_QUERY_CONDITION_COMBO));
        QCOMPARE(ComboItems(combo), Frame().m_QueryConditions);
        QCOMPARE(combo->GetCurSel(), 3);

        // A hidden user toolbar stays hidden; a deleted one stays deleted.
        mine->toggleViewAction()->trigger();
        Restart();
        mine = Frame().UserToolBars().ToolBars().front();
        QVERIFY(mine->isHidden());
        dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->SelectToolBar(mine);
        AnswerYes();
        Button(dialog, QStringLiteral("Delete"))->click();
        QVERIFY(Frame().UserToolBars().ToolBars().isEmpty());
        QCOMPARE(dialog->SelectedToolBar(), &Standard());
        Restart();
        QVERIFY(Frame().UserToolBars().ToolBars().isEmpty());
    }

    // The first form of the state held the combo's texts, of the run's language and of the
    // conditions of that time: the combo gets today's conditions in today's language.
    void firstVersionToolbarStateGivesTheConditionsOfThisRun() {
        QVERIFY(Frame().close());
        m_app.reset();
        QByteArray block;
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(1) << quint32(2) << quint32(ID_QUERY_NEW)
            << quint32(ID_QUERY_CONDITION_COMBO)
            << QStringList{"Text Contains", "Text Does Not Contain", "Mode Is"} << qint32(2);
        QSettings().setValue("Workspace/ToolBars/Standard", block);
        Start();
        QCOMPARE(Commands(Standard()), (QList<unsigned>{ID_QUERY_NEW, ID_QUERY_CONDITION_COMBO}));
        auto* combo =
            qobject_cast<CQueryComboButton*>(Standard().FindButton(ID_QUERY_CONDITION_COMBO));
        QCOMPARE(ComboItems(combo), Frame().m_QueryConditions);
        QCOMPARE(combo->GetCurSel(), 2);
    }

    void damagedToolbarStateLeavesTheResourceLayout_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("garbage") << QByteArray("not a toolbar");
        QByteArray otherVersion;
        QDataStream(&otherVersion, QIODevice::WriteOnly) << quint32(3) << quint32(0);
        QTest::newRow("another version") << otherVersion;
        QByteArray cut;  // two items announced, one there
        QDataStream(&cut, QIODevice::WriteOnly)
            << quint32(1) << quint32(2) << quint32(ID_FILE_OPEN);
        QTest::newRow("cut short") << cut;
    }
    void damagedToolbarStateLeavesTheResourceLayout() {
        QFETCH(QByteArray, block);
        QVERIFY(Frame().close());
        m_app.reset();
        QSettings().setValue("Workspace/ToolBars/Standard", block);
        Start();
        QCOMPARE(Commands(Standard()), kStandardToolbarLayout);
        QCOMPARE(qobject_cast<CQueryComboButton*>(Standard().FindButton(ID_QUERY_CONDITION_COMBO))
                     ->GetCurSel(),
                 0);
    }

    void tenUserToolbarsAtMost() {
        CUserToolBars& user = Frame().UserToolBars();
        for (unsigned i = 0; i < 10; ++i) {
            QCOMPARE(user.NextName(), QStringLiteral("Custom %1").arg(i + 1));
            CCustomMFCToolBar* toolbar = Frame().OnToolbarCreateNew(user.NextName());
            QVERIFY(toolbar);
            QCOMPARE(user.IdOf(toolbar), 0xE828 + i);
        }
        QVERIFY(user.IsFull());
        QCOMPARE(Frame().OnToolbarCreateNew(QStringLiteral("Eleventh")), nullptr);
        QCOMPARE(user.ToolBars().size(), 10);
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(!Button(dialog, QStringLiteral("New..."))->isEnabled());

        // A freed slot is taken again, with its own id, under a name of the user's choice.
        CCustomMFCToolBar* third = user.ToolBars().at(2);
        dialog->SelectToolBar(third);
        AnswerYes();
        Button(dialog, QStringLiteral("Delete"))->click();
        QVERIFY(Button(dialog, QStringLiteral("New..."))->isEnabled());
        QCOMPARE(user.NextName(), QStringLiteral("Custom 3"));
        AnswerName(QStringLiteral("Again"));
        Button(dialog, QStringLiteral("New..."))->click();
        QCOMPARE(user.ToolBars().at(2)->windowTitle(), QStringLiteral("Again"));
        QCOMPARE(user.IdOf(user.ToolBars().at(2)), 0xE82Au);
        QCOMPARE(Child<QListWidget>(dialog, "toolbarList")->count(), 11);

        AnswerName(QStringLiteral("Renamed"));
        Button(dialog, QStringLiteral("Rename..."))->click();
        QCOMPARE(user.ToolBars().at(2)->windowTitle(), QStringLiteral("Renamed"));
        QCOMPARE(user.ToolBars().at(2)->toggleViewAction()->text(), QStringLiteral("Renamed"));
        // An empty name is refused with a message; the toolbar keeps its name.
        QString message;
        AnswerNextModal([&](QWidget* prompt) {
            qobject_cast<QInputDialog*>(prompt)->setTextValue(QStringLiteral("   "));
            qobject_cast<QInputDialog*>(prompt)->accept();
            AnswerNextModal([&](QWidget* box) {
                message = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->accept();
            });
        });
        Button(dialog, QStringLiteral("Rename..."))->click();
        QVERIFY(message.contains(QStringLiteral("name")));
        QCOMPARE(user.ToolBars().at(2)->windowTitle(), QStringLiteral("Renamed"));
    }

    void buttonsMoveAndSeparate() {
        CCustomMFCToolBar* mine = Frame().OnToolbarCreateNew(QStringLiteral("Mine"));
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->SelectToolBar(mine);
        for (unsigned id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO}) {
            QVERIFY(PickCommand(dialog, QStringLiteral("All Commands"), id));
            Button(dialog, QStringLiteral("Add to Toolbar"))->click();
        }
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO}));
        auto* list = Child<QListWidget>(dialog, "buttonList");
        QVERIFY(!Button(dialog, QStringLiteral("Move Down"))->isEnabled());  // last selected
        Button(dialog, QStringLiteral("Move Up"))->click();
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_OPEN, ID_EDIT_UNDO, ID_FILE_SAVE}));
        list->setCurrentRow(0);
        QVERIFY(!Button(dialog, QStringLiteral("Move Up"))->isEnabled());
        Button(dialog, QStringLiteral("Add Separator"))->click();
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_OPEN, 0, ID_EDIT_UNDO, ID_FILE_SAVE}));
        Button(dialog, QStringLiteral("Move Down"))->click();
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_OPEN, ID_EDIT_UNDO, 0, ID_FILE_SAVE}));
        QCOMPARE(list->currentRow(), 2);
        // A command added goes after the selected button.
        list->setCurrentRow(0);
        QVERIFY(PickCommand(dialog, QStringLiteral("Edit"), ID_QUERY_NEW));
        Button(dialog, QStringLiteral("Add to Toolbar"))->click();
        QCOMPARE(Commands(*mine),
                 (QList<unsigned>{ID_FILE_OPEN, ID_QUERY_NEW, ID_EDIT_UNDO, 0, ID_FILE_SAVE}));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Query"));
        // Removing a shared command leaves it everywhere else.
        list->setCurrentRow(0);
        Button(dialog, QStringLiteral("Remove"))->click();
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_QUERY_NEW, ID_EDIT_UNDO, 0, ID_FILE_SAVE}));
        QVERIFY(Standard().FindButton(ID_FILE_OPEN));
        QVERIFY(Frame().CommandAction(ID_FILE_OPEN)->isEnabled());
    }

    void commandListComesFromTheMenusAndTheToolbar() {
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        auto* categories = Child<QComboBox>(dialog, "categoryCombo");
        QStringList names;
        for (int i = 0; i < categories->count(); ++i) names << categories->itemText(i);
        QCOMPARE(names, (QStringList{"File", "Edit", "View", "Tools", "Help", "Standard",
                                     "All Commands"}));
        QVERIFY(PickCommand(dialog, "File", ID_FILE_SAVE_AS));
        QVERIFY(PickCommand(dialog, "File", ID_FILE_EXPORT_SUBTITLES));       // export subtitles
        QVERIFY(PickCommand(dialog, "Tools", ID_TOOLS_CONVERSION_SETTINGS));  // conversion settings
        QVERIFY(!PickCommand(dialog, "File", ID_FILE_MRU_FILE1));  // the recent-file list
        QVERIFY(!PickCommand(dialog, "View", ID_VIEW_TOOLBAR));    // the toolbar list
        QVERIFY(PickCommand(dialog, "View", ID_VIEW_APPLOOK_OFF_2007_BLUE));
        QVERIFY(PickCommand(dialog, "All Commands", ID_FILE_PRINT));
        auto* list = Child<QListWidget>(dialog, "commandList");
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Print"));
        QVERIFY(PickCommand(dialog, "All Commands", ID_FILE_OPEN));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Open"));
        // Each command once, though most are on a menu and on the toolbar.
        QList<unsigned> ids;
        for (int row = 0; row < list->count(); ++row)
            ids << list->item(row)->data(Qt::UserRole).toUInt();
        QCOMPARE(QSet<unsigned>(ids.begin(), ids.end()).size(), ids.size());
    }

    // In the Chinese interface the categories are Chinese, and no list or toolbar button shows
    // a menu's mnemonic ("(&E)"), keys or dots.
    void namesFollowTheLanguageWithoutMnemonics() {
        UiLanguage::Store(QStringLiteral("zh_CN"));
        Restart();
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        auto* categories = Child<QComboBox>(dialog, "categoryCombo");
        QStringList names;
        for (int i = 0; i < categories->count(); ++i) names << categories->itemText(i);
        QCOMPARE(names, (QStringList{"文件", "编辑", "视图", "工具", "帮助", "标准", "所有命令"}));

        QVERIFY(PickCommand(dialog, "所有命令", ID_FILE_PRINT));
        auto* list = Child<QListWidget>(dialog, "commandList");
        QCOMPARE(list->currentItem()->text(), QStringLiteral("打印"));
        const QRegularExpression marks(QStringLiteral("&|\\(\\w\\)|\\.\\.\\.|…|\\t|命令 \\d"));
        for (int row = 0; row < list->count(); ++row)
            QVERIFY2(!list->item(row)->text().contains(marks), qPrintable(list->item(row)->text()));

        QVERIFY(PickCommand(dialog, "文件", ID_FILE_EXPORT_SUBTITLES));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("导出字幕"));
        Button(dialog, QStringLiteral("添加到工具栏(A)"))->click();
        auto* button = qobject_cast<QToolButton*>(
            Standard().widgetForAction(Frame().CommandAction(ID_FILE_EXPORT_SUBTITLES)));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("导出字幕"));
        QCOMPARE(button->toolTip(), QStringLiteral("导出字幕"));
    }

    // A button removed between two separators, or next to an end, leaves no separator that
    // separates nothing.
    void removalLeavesNoDoubleSeparator() {
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        PickButton(dialog, Standard(), ID_FILE_PRINT);
        Button(dialog, QStringLiteral("Remove"))->click();
        QList<unsigned> expected = kStandardToolbarLayout;
        expected.remove(expected.indexOf(ID_FILE_PRINT), 2);
        QCOMPARE(Commands(Standard()), expected);

        CCustomMFCToolBar* mine = Frame().OnToolbarCreateNew(QStringLiteral("Mine"));
        mine->InsertButton(-1, Frame().CommandAction(ID_FILE_OPEN));
        mine->InsertSeparator(-1);
        mine->InsertButton(-1, Frame().CommandAction(ID_FILE_SAVE));
        mine->InsertSeparator(-1);
        mine->InsertButton(-1, Frame().CommandAction(ID_EDIT_UNDO));
        mine->RemoveButton(Frame().CommandAction(ID_FILE_OPEN));
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_SAVE, 0, ID_EDIT_UNDO}));
        mine->RemoveButton(Frame().CommandAction(ID_EDIT_UNDO));
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_FILE_SAVE}));
        // A separator taken off itself takes nothing with it.
        mine->InsertSeparator(0);
        mine->InsertSeparator(0);
        mine->RemoveButton(mine->Buttons().front());
        QCOMPARE(Commands(*mine), (QList<unsigned>{0, ID_FILE_SAVE}));
    }

    void altDragMovesAndRemovesButtons() {
        QSignalSpy ran(&Frame(), &CMainFrame::commandExecuted);
        QSignalSpy changed(&Frame().QuickCustomize(), &CQuickCustomize::changed);
        auto widgetOf = [&](CCustomMFCToolBar& toolbar, unsigned id) {
            return toolbar.widgetForAction(toolbar.FindButton(id));
        };
        auto centre = [](QWidget* widget) { return widget->rect().center(); };

        // An Alt click runs nothing and moves nothing.
        QWidget* about = widgetOf(Standard(), ID_APP_ABOUT);
        QTest::mouseClick(about, Qt::LeftButton, Qt::AltModifier, centre(about));
        QCOMPARE(ran.count(), 0);
        QCOMPARE(Commands(Standard()), kStandardToolbarLayout);

        // Redo dropped on the first half of New goes first.
        QWidget* redo = widgetOf(Standard(), ID_EDIT_REDO);
        QWidget* fresh = widgetOf(Standard(), ID_FILE_NEW);
        const QPoint onNew = redo->mapFromGlobal(fresh->mapToGlobal(QPoint(2, 8)));
        QTest::mousePress(redo, Qt::LeftButton, Qt::AltModifier, centre(redo));
        QTest::mouseMove(redo, onNew);
        QTest::mouseRelease(redo, Qt::LeftButton, Qt::AltModifier, onNew);
        QCOMPARE(Commands(Standard()).mid(0, 3),
                 (QList<unsigned>{ID_EDIT_REDO, ID_FILE_NEW, ID_FILE_OPEN}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ran.count(), 0);

        // The condition combo dragged onto a user toolbar keeps its items there.
        CCustomMFCToolBar* mine = Frame().OnToolbarCreateNew(QStringLiteral("Mine"));
        mine->InsertButton(-1, Frame().CommandAction(ID_EDIT_UNDO));
        QTRY_VERIFY(mine->isVisible() && widgetOf(*mine, ID_EDIT_UNDO)->isVisible());
        QWidget* combo =
            qobject_cast<CQueryComboButton*>(Standard().FindButton(ID_QUERY_CONDITION_COMBO))
                ->Combo();
        QWidget* undo = widgetOf(*mine, ID_EDIT_UNDO);
        const QPoint afterUndo =
            combo->mapFromGlobal(undo->mapToGlobal(QPoint(undo->width() - 2, 8)));
        QTest::mousePress(combo, Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
        QTest::mouseMove(combo, afterUndo);
        QTest::mouseRelease(combo, Qt::LeftButton, Qt::AltModifier, afterUndo);
        QCOMPARE(Commands(*mine), (QList<unsigned>{ID_EDIT_UNDO, ID_QUERY_CONDITION_COMBO}));
        QVERIFY(!Standard().FindButton(ID_QUERY_CONDITION_COMBO));
        QCOMPARE(qobject_cast<CQueryComboButton*>(mine->FindButton(ID_QUERY_CONDITION_COMBO))
                     ->Combo()
                     ->count(),
                 kConditionCount);

        // Dropped where no toolbar is, a button leaves its toolbar.
        QWidget* open = widgetOf(Standard(), ID_FILE_OPEN);
        const QPoint below = open->mapFromGlobal(Frame().View()->mapToGlobal(QPoint(50, 200)));
        QTest::mousePress(open, Qt::LeftButton, Qt::AltModifier, centre(open));
        QTest::mouseMove(open, below);
        QTest::mouseRelease(open, Qt::LeftButton, Qt::AltModifier, below);
        QVERIFY(!Standard().FindButton(ID_FILE_OPEN));
        QCOMPARE(changed.count(), 3);

        // Without Alt a click runs the command as ever.
        QWidget* undoButton = widgetOf(*mine, ID_EDIT_UNDO);
        QTest::mouseClick(undoButton, Qt::LeftButton, Qt::NoModifier, centre(undoButton));
        QCOMPARE(ran.count(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    void userImagesFile_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("images");
        QFile fixture(kUserImages);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QTest::newRow("three images") << fixture.readAll() << 3;
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("not a bitmap") << QByteArray("BM but nothing more") << 0;
        QTest::newRow("narrower than one image") << Bitmap(15, 16) << 0;
        // 1066 images of 16 x 16 take 818,742 bytes; 1067 take 819,510.
        const QByteArray largest = Bitmap(16 * 1066, 16);
        const QByteArray tooLarge = Bitmap(16 * 1067, 16);
        QVERIFY(largest.size() <= 819200 && tooLarge.size() > 819200);
        QTest::newRow("just under the limit") << largest << 1066;
        QTest::newRow("just over the limit") << tooLarge << 0;
    }
    void userImagesFile() {
        QFETCH(QByteArray, contents);
        QFETCH(int, images);
        QTemporaryDir folder;
        if (!contents.isEmpty()) {
            QFile file(folder.filePath(QStringLiteral("UserImages.bmp")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        m_app.reset();
        Start();
        QDir::setCurrent(previous);
        // No message on any outcome: the window is up with nothing modal over it.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Frame().m_UserImages.GetCount(), images);
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        auto* list = Child<QListWidget>(dialog, "imageList");
        QCOMPARE(list->count(), images);
        QCOMPARE(list->isHidden(), images == 0);
    }

    void userImageOnAButtonSurvivesARestart() {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(kUserImages, folder.filePath(QStringLiteral("UserImages.bmp"))));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        m_app.reset();
        Start();
        CCustomizeDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        PickButton(dialog, Standard(), ID_FILE_OPEN);
        QVERIFY(!Button(dialog, QStringLiteral("Use Image"))->isEnabled());  // no image picked
        Child<QListWidget>(dialog, "imageList")->setCurrentRow(1);
        Button(dialog, QStringLiteral("Use Image"))->click();
        auto pixel = [this] {
            return Frame()
                .CommandAction(ID_FILE_OPEN)
                ->icon()
                .pixmap(16, 16)
                .toImage()
                .pixelColor(8, 8);
        };
        QCOMPARE(pixel(), QColor(0, 160, 0));  // the second image of the fixture is green
        QCOMPARE(Frame().UserImageOf(ID_FILE_OPEN), 1);
        // Controls and separators take no image.
        PickButton(dialog, Standard(), ID_QUERY_CONDITION_COMBO);
        QVERIFY(!Button(dialog, QStringLiteral("Use Image"))->isEnabled());

        Restart();
        QCOMPARE(Frame().UserImageOf(ID_FILE_OPEN), 1);
        QCOMPARE(pixel(), QColor(0, 160, 0));
        dialog = OpenDialog();
        PickButton(dialog, Standard(), ID_FILE_OPEN);
        Button(dialog, QStringLiteral("Default Image"))->click();
        QCOMPARE(Frame().UserImageOf(ID_FILE_OPEN), -1);
        QVERIFY(pixel() != QColor(0, 160, 0));
        Restart();
        QDir::setCurrent(previous);
        QCOMPARE(Frame().UserImageOf(ID_FILE_OPEN), -1);
    }
};

QTEST_MAIN(ToolbarCustomizeTest)
#include "ToolbarCustomizeTest.moc"
