// SPDX-License-Identifier: MIT
// The program in the user's language: both Qt catalogues translate every text of the
// program's tables; the real start-up picks the catalogue from the locale or from the choice
// in View > Language; the menus, the query conditions, the columns, Qt's own buttons and the
// document's messages then speak it.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "messages/DataFolder.h"
#include "messages/Translate.h"
#include "res/CommandIds.h"
#include "res/CommandTable.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/CommentListModel.h"
#include "ui/CountsPane.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/ProgressPane.h"
#include "ui/QtText.h"
#include "ui/QueryComboButton.h"
#include "ui/SiftwellView.h"
#include "ui/UiLanguage.h"
#include "ui/UiText.h"

namespace {

using Environment = QMap<QByteArray, QByteArray>;

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// Every text of the menus of menuBar, depth first.
QStringList MenuTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        texts << action->text();
        if (action->menu()) texts << MenuTexts(action->menu()->actions());
    }
    return texts;
}

// Every text of the program's tables: the menus and the string table.
QStringList TableTexts() {
    QStringList texts;
    std::function<void(const std::vector<MenuItemRes>&)> walk =
        [&](const std::vector<MenuItemRes>& items) {
            for (const MenuItemRes& item : items) {
                // The toolbars entry is a placeholder that the frame replaces.
                if (item.text && item.id != ID_VIEW_TOOLBAR) texts << QString::fromUtf16(item.text);
                walk(item.popup);
            }
        };
    walk(MainMenuResource());
    walk(RowMenuResource());
    for (const CommandRes& command : CommandTable())
        if (command.menuText) texts << QString::fromUtf16(command.menuText);
    for (unsigned id = 0; id <= 0xFFFF; ++id)
        if (*LoadResString(id)) texts << QString::fromUtf16(LoadResString(id));
    texts.removeDuplicates();
    return texts;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    std::unique_ptr<CSiftwellApp> m_app;

    CMainFrame& Frame() { return m_app->MainFrame(); }

    void Start(const Environment& environment) {
        for (const char* name : kLocaleVariables) {
            if (environment.contains(name))
                qputenv(name, environment.value(name));
            else
                qunsetenv(name);
        }
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell")}));
    }

    // Runs command, answering the message box it shows; returns the box's text.
    QString RunAnsweringBox(unsigned command) {
        QString text;
        // A timer of this call only, so that a command that shows no box leaves nothing behind.
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->buttons().front()->click();
            }
        });
        answer.start(0);
        Frame().ExecuteCommand(command);
        return text;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() { ClearProgramSettings(); }
    void cleanup() {
        m_app.reset();
        UiLanguage::Install(std::string());
    }

    void catalogueTranslatesEveryTableText_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN");
        QTest::newRow("English") << QStringLiteral("en");
    }
    void catalogueTranslatesEveryTableText() {
        QFETCH(QString, language);
        const std::string file = "siftwell/translations/siftwell_" + language.toStdString() + ".qm";
        const QString path = QString::fromStdString(FindSharedData(file));
        QTranslator catalogue;
        QVERIFY2(catalogue.load(path), qPrintable(path));
        QStringList missing;
        const QStringList texts = TableTexts();
        QVERIFY(texts.contains(QStringLiteral("&File")));
        for (const QString& text : texts)
            if (catalogue.translate(kUiTextContext, text.toUtf8().constData()).isEmpty())
                missing << text;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
    }

    void startsInTheLanguageOfTheLocaleOrTheChoice_data() {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QString>("tools");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("qtButton");
        QTest::addColumn<QString>("message");

        const QStringList english{"&File", "&Edit", "&View", "&Tools", "&Help"};
        const QStringList chinese{"文件(&F)", "编辑(&E)", "视图(&V)", "工具(&T)", "帮助(&H)"};
        const auto englishRow = [&](const char* name, const Environment& environment,
                                    const QString& choice) {
            QTest::newRow(name) << environment << choice << english
                                << QStringLiteral("&Conversion Settings...")
                                << QStringLiteral("Text Contains") << QStringLiteral("No.")
                                << QStringLiteral("OK") << QStringLiteral("Document Changed");
        };
        const auto chineseRow = [&](const char* name, const Environment& environment,
                                    const QString& choice) {
            QTest::newRow(name) << environment << choice << chinese
                                << QStringLiteral("字幕转换设置(&C)...")
                                << QStringLiteral("内容包含") << QStringLiteral("序号")
                                << QStringLiteral("确定") << QStringLiteral("文档已更改");
        };
        englishRow("English locale", {{"LANG", "en_US.UTF-8"}}, QString());
        chineseRow("Chinese locale", {{"LANG", "zh_CN.UTF-8"}}, QString());
        chineseRow("LANGUAGE before LANG", {{"LANGUAGE", "zh_CN"}, {"LANG", "en_US.UTF-8"}},
                   QString());
        englishRow("LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_GB"}, {"LANG", "zh_CN"}},
                   QString());
        englishRow("choice before the locale", {{"LANG", "zh_CN.UTF-8"}}, QStringLiteral("en"));
        chineseRow("choice in the C locale", {{"LANG", "C"}}, QStringLiteral("zh_CN"));
        // The C locale and other languages keep the texts as written: English platform menus
        // and prompts, Chinese program texts.
        for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"})
            QTest::newRow(locale) << Environment{{"LANG", locale}} << QString() << english
                                  << QStringLiteral("字幕转换设置(&C)...")
                                  << QStringLiteral("内容包含") << QStringLiteral("序号")
                                  << QStringLiteral("OK") << QStringLiteral("文档已更改");
    }
    void startsInTheLanguageOfTheLocaleOrTheChoice() {
        QFETCH(Environment, environment);
        QFETCH(QString, choice);
        QFETCH(QStringList, menus);
        QFETCH(QString, tools);
        QFETCH(QString, condition);
        QFETCH(QString, column);
        QFETCH(QString, qtButton);
        QFETCH(QString, message);
        if (!choice.isEmpty()) UiLanguage::Store(choice);
        Start(environment);

        QStringList titles;
        for (QAction* action : Frame().m_wndMenuBar->actions()) titles << action->text();
        QCOMPARE(titles, menus);
        QCOMPARE(Frame().m_wndMenuBar->actions().at(3)->menu()->actions().front()->text(), tools);
        auto* combo = qobject_cast<CQueryComboButton*>(Frame().m_wndToolBar->FindButton(20000));
        QVERIFY(combo);
        QCOMPARE(combo->Combo()->itemText(0), condition);
        QCOMPARE(Frame().View()->model()->headerData(0, Qt::Horizontal).toString(), column);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), qtButton);
        QCOMPARE(ToQString(Tr(u"文档已更改")), message);

        const QStringList texts = MenuTexts(Frame().m_wndMenuBar->actions());
        if (menus.front() == QLatin1String("文件(&F)")) {
            // Chinese: only proper names stay as written.
            const QStringList names{
                "Windows &2000",           "Office &XP",   "&Windows XP", "Office 200&3",
                "Visual Studio.NET 200&5", "Office 200&7", "English"};
            for (const QString& text : texts)
                QVERIFY2(HasChinese(text) || names.contains(text), qPrintable(text));
        } else if (tools.startsWith(QLatin1Char('&'))) {
            // English: only the name of the Chinese language stays Chinese.
            for (const QString& text : texts)
                QVERIFY2(!HasChinese(text) || text == QStringLiteral("中文"), qPrintable(text));
        }
    }

    void languageChoiceIsKeptForTheNextStart() {
        const Environment c{{"LANG", "C.UTF-8"}};
        Start(c);
        QVERIFY(Frame().CommandAction(ID_VIEW_LANGUAGE_SYSTEM)->isChecked());
        const QString said = RunAnsweringBox(ID_VIEW_LANGUAGE_ENGLISH);
        QCOMPARE(said, QStringLiteral("The language changes when Siftwell starts again."));
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
        QVERIFY(Frame().CommandAction(ID_VIEW_LANGUAGE_ENGLISH)->isChecked());
        QVERIFY(!Frame().CommandAction(ID_VIEW_LANGUAGE_SYSTEM)->isChecked());
        // Until then the texts stay as they were.
        QCOMPARE(Frame().m_wndMenuBar->actions().at(3)->menu()->actions().front()->text(),
                 QStringLiteral("字幕转换设置(&C)..."));

        m_app.reset();
        Start(c);
        QCOMPARE(Frame().m_wndMenuBar->actions().at(3)->menu()->actions().front()->text(),
                 QStringLiteral("&Conversion Settings..."));
        QVERIFY(Frame().CommandAction(ID_VIEW_LANGUAGE_ENGLISH)->isChecked());
        // Choosing it again says nothing; following the system again is said in English.
        QCOMPARE(RunAnsweringBox(ID_VIEW_LANGUAGE_ENGLISH), QString());
        QCOMPARE(RunAnsweringBox(ID_VIEW_LANGUAGE_SYSTEM),
                 QStringLiteral("The language changes when Siftwell starts again."));
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toString(), QString());

        m_app.reset();
        Start(c);
        QCOMPARE(Frame().m_wndMenuBar->actions().at(3)->menu()->actions().front()->text(),
                 QStringLiteral("字幕转换设置(&C)..."));
    }

    // The status bar and the list's own texts follow the language, not only the tables'.
    void statusAndListTextsFollowTheLanguage_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("noMatch");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("English") << QStringLiteral("en")
                                 << QStringLiteral("5 in all · 0 shown · 5 ticked")
                                 << QStringLiteral("No comment matches the conditions")
                                 << QStringLiteral("Cancel");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN")
                                 << QStringLiteral("共 5 条 · 显示 0 条 · 已勾选 5 条")
                                 << QStringLiteral("没有符合条件的弹幕") << QStringLiteral("取消");
    }
    void statusAndListTextsFollowTheLanguage() {
        QFETCH(QString, choice);
        QFETCH(QString, counts);
        QFETCH(QString, noMatch);
        QFETCH(QString, cancel);
        UiLanguage::Store(choice);
        Start({{"LANG", "C.UTF-8"}});
        QVERIFY(
            m_app->OpenDocumentFile(QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml")));
        m_app->Document().RunQuery(QueryCondition::Contains, CString(u"no such words"), false);
        QCOMPARE(Frame().CountsPane()->text(), counts);
        QCOMPARE(Frame().View()->EmptyText(), noMatch);
        QCOMPARE(Frame().Progress()->CancelButton()->text(), cancel);
    }

    // The toolbar state saved by a run in one language gives the conditions of the next
    // run's language, and holds none of the texts.
    void savedToolbarStateKeepsNoConditionTexts_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("condition");
        QTest::newRow("Chinese, then English")
            << QStringLiteral("zh_CN") << QStringLiteral("en") << QStringLiteral("Text Contains");
        QTest::newRow("English, then Chinese")
            << QStringLiteral("en") << QStringLiteral("zh_CN") << QStringLiteral("内容包含");
    }
    void savedToolbarStateKeepsNoConditionTexts() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, condition);
        const Environment c{{"LANG", "C.UTF-8"}};
        UiLanguage::Store(first);
        Start(c);
        auto* combo = qobject_cast<CQueryComboButton*>(Frame().m_wndToolBar->FindButton(20000));
        QVERIFY(combo);
        combo->SelectItem(3);
        const QString firstLabel = combo->Combo()->itemText(0);
        Frame().SaveLayout();
        const QByteArray stored =
            QSettings().value(QStringLiteral("Workspace/ToolBars/Standard")).toByteArray();
        QVERIFY(!stored.isEmpty());
        // Neither as a stream writes texts (UTF-16, high byte first) nor as UTF-8.
        for (const QString& text : {firstLabel, QStringLiteral("内容包含")}) {
            QByteArray utf16;
            for (QChar unit : text)
                utf16 += char(unit.unicode() >> 8), utf16 += char(unit.unicode());
            QVERIFY2(!stored.contains(utf16) && !stored.contains(text.toUtf8()), qPrintable(text));
        }

        m_app.reset();
        UiLanguage::Store(second);
        Start(c);
        combo = qobject_cast<CQueryComboButton*>(Frame().m_wndToolBar->FindButton(20000));
        QVERIFY(combo);
        QCOMPARE(combo->Combo()->count(), Frame().m_QueryConditions.size());
        QCOMPARE(combo->Combo()->itemText(0), condition);
        QCOMPARE(combo->GetCurSel(), 3);
    }

    void unknownStoredChoiceFollowsTheSystem() {
        QSettings().setValue(QStringLiteral("Language"), QStringLiteral("xx"));
        Start({{"LANG", "en_US.UTF-8"}});
        QCOMPARE(Frame().m_wndMenuBar->actions().front()->text(), QStringLiteral("&File"));
        QCOMPARE(Frame().m_wndMenuBar->actions().at(3)->menu()->actions().front()->text(),
                 QStringLiteral("&Conversion Settings..."));
        QVERIFY(Frame().CommandAction(ID_VIEW_LANGUAGE_SYSTEM)->isChecked());
    }
};

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
