// SPDX-License-Identifier: MIT
// The time-shift dialog's reading of its box and its layout; the About dialog and its link.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "subtitles/SubtitleOptions.h"
#include "ui/AboutDlg.h"
#include "ui/ConversionConfig.h"
#include "ui/ConversionSettingsDialog.h"
#include "ui/MergeRepeatsDialog.h"
#include "ui/QtText.h"
#include "ui/TimeShiftInputDialog.h"

namespace {

// The value an editor of the settings dialog shows, as text.
QString Shown(QWidget* editor) {
    if (auto* box = qobject_cast<QCheckBox*>(editor)) return box->isChecked() ? "1" : "0";
    if (auto* box = qobject_cast<QSpinBox*>(editor)) return QString::number(box->value());
    if (auto* box = qobject_cast<QDoubleSpinBox*>(editor)) return QString::number(box->value());
    if (auto* box = qobject_cast<QLineEdit*>(editor)) return box->text();
    return QStringLiteral("<no editor>");
}

QPushButton* Button(QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

public slots:
    // The URL handler the About dialog's link reaches in place of the desktop's.
    void OpenUrl(const QUrl& url) { m_opened << url; }

private:
    QList<QUrl> m_opened;

private slots:
    // The configuration library's node-by-node trace would drown the report.
    void initTestCase() { SetTraceEnabled(false); }

    // The box has the focus with its "0" selected, so that typed digits replace it.
    void timeShiftStartsWithZeroSelectedAndOkAsDefault() {
        CTimeShiftInputDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("请输入时间偏移量"));
        QCOMPARE(dialog.m_editOffset->text(), QStringLiteral("0"));
        QCOMPARE(dialog.m_dOffset, 0.0);
        QPushButton* ok = Button(dialog, "OK");
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(QApplication::focusWidget(), dialog.m_editOffset);
        QCOMPARE(dialog.m_editOffset->selectedText(), QStringLiteral("0"));
        QVERIFY(Button(dialog, "Cancel"));
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("请输入时间偏移量：")));
        QVERIFY(labels.contains(QStringLiteral("秒")));
        // Laid out from dialog units: the box lies right of its prompt, OK left of Cancel.
        QVERIFY(dialog.m_editOffset->geometry().left() > 0);
        QVERIFY(ok->geometry().right() < Button(dialog, "Cancel")->geometry().left());
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_dOffset, 0.0);
    }

    void timeShiftTypedDigitsReplaceTheZero() {
        CTimeShiftInputDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-2.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_editOffset->text(), QStringLiteral("-2.5"));
        QCOMPARE(dialog.m_dOffset, -2.5);
    }

    void timeShiftReadsTheBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("offset");
        QTest::newRow("whole") << "3" << 3.0;
        QTest::newRow("negative decimal") << "-1.5" << -1.5;
        QTest::newRow("space and plus") << " +2" << 2.0;
        QTest::newRow("exponent") << "1e1" << 10.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("comma is no decimal point") << "3,5" << 3.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("unit after the number") << "2.5s" << 2.5;
        QTest::newRow("Chinese unit") << "3秒" << 3.0;
    }
    void timeShiftReadsTheBox() {
        QFETCH(QString, text);
        QFETCH(double, offset);
        CTimeShiftInputDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.m_editOffset->setFocus();
        dialog.m_editOffset->selectAll();
        QTest::keyClick(dialog.m_editOffset, Qt::Key_Delete);
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, dialog.m_editOffset, Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QCOMPARE(dialog.m_editOffset->text(), text);
        // Enter in the box confirms through the default button.
        QTest::keyClick(dialog.m_editOffset, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_dOffset, offset);
    }

    void timeShiftCancelReadsNothing() {
        CTimeShiftInputDialog dialog;
        dialog.show();
        dialog.m_editOffset->setText(QStringLiteral("7"));
        Button(dialog, "Cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.m_dOffset, 0.0);
    }

    void mergeRepeatsShowsAndReadsItsChoice() {
        CMergeRepeatsDialog dialog(10, false);
        QCOMPARE(dialog.m_spinSeconds->value(), 10.0);
        QVERIFY(!dialog.m_checkLoose->isChecked());
        // The window is seconds from 0, to two decimals.
        dialog.m_spinSeconds->setValue(-3);
        QCOMPARE(dialog.Seconds(), 0.0);
        dialog.m_spinSeconds->setValue(2.345);
        QCOMPARE(dialog.Seconds(), 2.35);
        dialog.m_checkLoose->setChecked(true);
        QVERIFY(dialog.Loose());
        CMergeRepeatsDialog shown(2.5, true);
        QCOMPARE(shown.Seconds(), 2.5);
        QVERIFY(shown.Loose());
    }

    void aboutShowsNameAndOpensTheLink() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
        CAboutDlg dialog(QIcon(QStringLiteral(":/icons/siftwell.png")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Siftwell"));
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Siftwell, Version 1.0")));
        QVERIFY(labels.contains(QStringLiteral("Siftwell 也可以直接导出 ASS 字幕")));
        QVERIFY(labels.contains(QStringLiteral("Opens: site, Niconico, compact")));
        QVERIFY(labels.contains(QStringLiteral("Saves: site, compact")));
        const QString link = dialog.Link()->text();
        QVERIFY(link.startsWith(QStringLiteral("修改完成后的弹幕可以由")));
        QVERIFY(link.contains(QStringLiteral(">Fetchlore</a>")));
        QVERIFY(link.endsWith(QStringLiteral("转换为本地可播放的字幕文件")));
        QVERIFY(Button(dialog, "OK")->isDefault());
        emit dialog.Link()->linkActivated(QLatin1String(CAboutDlg::LinkTarget));
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QLatin1String(CAboutDlg::LinkTarget))}));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    // Without a file the dialog shows the defaults of the configuration library.
    void settingsDialogShowsTheDefaults_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("scrolling") << "转换滚动弹幕"
                                   << "1";
        QTest::newRow("bottom") << "转换底部弹幕"
                                << "1";
        QTest::newRow("top") << "转换顶部弹幕"
                             << "1";
        QTest::newRow("width") << "视频宽度"
                               << "512";
        QTest::newRow("height") << "视频高度"
                                << "384";
        QTest::newRow("font") << "字体"
                              << "宋体";
        QTest::newRow("big") << "大字号"
                             << "37";
        QTest::newRow("medium") << "中字号"
                                << "25";
        QTest::newRow("small") << "小字号"
                               << "15";
        QTest::newRow("scroll time") << "滚动弹幕显示时间"
                                     << "3";
        QTest::newRow("static time") << "固定弹幕显示时间"
                                     << "3";
        QTest::newRow("line big") << "大字行距"
                                  << "5";
        QTest::newRow("line medium") << "中字行距"
                                     << "10";
        QTest::newRow("line small") << "小字行距"
                                    << "6";
        QTest::newRow("word big") << "大字字距"
                                  << "2";
        QTest::newRow("word medium") << "中字字距"
                                     << "1";
        QTest::newRow("word small") << "小字字距"
                                    << "1";
        QTest::newRow("width rate") << "起始宽度比例"
                                    << "0.7";
        QTest::newRow("trim") << "去掉行末半角空格"
                              << "0";
        QTest::newRow("utf-8") << "以 UTF-8 输出"
                               << "0";
        QTest::newRow("outline") << "描边宽度"
                                 << "1";
        QTest::newRow("keep when full") << "满屏时重叠显示"
                                        << "0";
    }
    void settingsDialogShowsTheDefaults() {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        CConversionConfig config(dir.filePath("none/CurrentConfig.cfg"));
        QCOMPARE(config.Load(), QString());
        CConversionSettingsDialog dialog(config);
        QCOMPARE(Shown(dialog.Editor(label)), shown);
    }

    // Every option of the table with a dialog label has its row, with its help and range as
    // tooltip; the groups are those of the table.
    void settingsDialogIsBuiltFromTheOptionTable() {
        QTemporaryDir dir;
        CConversionConfig config(dir.filePath("CurrentConfig.cfg"));
        CConversionSettingsDialog dialog(config);
        for (const SubtitleOption& option : SubtitleOptionTable()) {
            if (!option.label) continue;
            QWidget* editor = dialog.Editor(QString::fromUtf8(option.label));
            QVERIFY2(editor, option.name);
            QVERIFY(editor->toolTip().startsWith(QString::fromUtf8(option.help)));
            if (option.kind != OptionKind::Switch)
                QVERIFY2(editor->toolTip().contains(QString::fromStdString(DescribeRange(option))),
                         qPrintable(editor->toolTip()));
        }
        QStringList groups;
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) groups << box->title();
        QCOMPARE(groups, (QStringList{"大小", "时间", "间距", "输出"}));
    }

    // Edits saved by OK are in the file as the configuration library reads it, also where
    // the folder did not exist; the other settings keep theirs. The converter's own options
    // are kept in this program's file beside it.
    void settingsDialogSavesTheEdits() {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/Siftwell/CurrentConfig.cfg");
        CConversionConfig config(path);
        QCOMPARE(config.Load(), QString());
        CConversionSettingsDialog dialog(config);
        static_cast<QLineEdit*>(dialog.Editor("视频宽度"))->setText("640");
        static_cast<QLineEdit*>(dialog.Editor("字体"))->setText("黑体");
        static_cast<QCheckBox*>(dialog.Editor("转换顶部弹幕"))->setChecked(false);
        static_cast<QCheckBox*>(dialog.Editor("以 UTF-8 输出"))->setChecked(true);
        static_cast<QLineEdit*>(dialog.Editor("滚动弹幕显示时间"))->setText("4.5");
        static_cast<QLineEdit*>(dialog.Editor("描边宽度"))->setText("3");
        static_cast<QCheckBox*>(dialog.Editor("满屏时重叠显示"))->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        CTunecraft read(nullptr);
        QCOMPARE(read.ReadConfigureXml(ToCString(path)), 0);
        QCOMPARE(read.m_DefaultVideoWidth, 640);
        QCOMPARE(ToQString(read.m_FontName), QStringLiteral("黑体"));
        QCOMPARE(read.m_IsTransUe, 0);
        QCOMPARE(read.m_OutputIsUTF8, 1);
        QCOMPARE(read.m_DisplayTimeNaka, 4.5);
        QCOMPARE(read.m_DefaultVideoHeight, 384);
        QCOMPARE(read.m_IsTransNaka, 1);

        // A fresh start reads them back, and the converter takes them.
        CConversionConfig again(path);
        QCOMPARE(again.Load(), QString());
        QCOMPARE(again.Settings().videoWidth, 640);
        QVERIFY(!again.Settings().topOn);
        QCOMPARE(again.Settings().outline, 3);
        QVERIFY(again.Settings().keepWhenFull);
        CConversionSettingsDialog reopened(again);
        QCOMPARE(Shown(reopened.Editor("字体")), QStringLiteral("黑体"));
        QCOMPARE(Shown(reopened.Editor("描边宽度")), QStringLiteral("3"));
    }

    // A value out of range, no number or an empty font is named and keeps the dialog open
    // with nothing saved; "恢复默认值" shows the defaults again.
    void settingsDialogNamesValuesOutOfRange_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("too big") << "大字号"
                                 << "99999"
                                 << "“大字号”的值“99999”不是 1 到 1000 像素";
        QTest::newRow("zero") << "视频宽度"
                              << "0"
                              << "“视频宽度”的值“0”不是 1 到 16384 像素";
        QTest::newRow("no number") << "中字行距"
                                   << "abc"
                                   << "“中字行距”的值“abc”不是 0 到 1000 像素";
        QTest::newRow("empty font") << "字体"
                                    << ""
                                    << "“字体”的值“”不是 1 到 255 个字符";
        QTest::newRow("too long") << "固定弹幕显示时间"
                                  << "3601"
                                  << "“固定弹幕显示时间”的值“3601”不是 0.01 到 3600 秒";
    }
    void settingsDialogNamesValuesOutOfRange() {
        QFETCH(QString, label);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("CurrentConfig.cfg");
        CConversionConfig config(path);
        CConversionSettingsDialog dialog(config);
        auto* edit = static_cast<QLineEdit*>(dialog.Editor(label));
        edit->setText(typed);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY2(dialog.Problems().contains(message), qPrintable(dialog.Problems()));
        QCOMPARE(edit->text(), typed);
        QVERIFY(!QFile::exists(path));

        dialog.RestoreDefaults();
        QCOMPARE(dialog.Problems(), QString());
        const SubtitleOption* option = nullptr;
        for (const SubtitleOption& row : SubtitleOptionTable())
            if (row.label && QString::fromUtf8(row.label) == label) option = &row;
        QVERIFY(option);
        const OptionValue value = DefaultOf(*option);
        if (const double* number = std::get_if<double>(&value))
            QCOMPARE(edit->text().toDouble(), *number);
        else
            QCOMPARE(edit->text(), QStringLiteral("宋体"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(path));
    }

    // The video's size, when known, is proposed; 16:9 gives the height for the width shown.
    void settingsDialogProposesTheVideoSize() {
        QTemporaryDir dir;
        CConversionConfig config(dir.filePath("CurrentConfig.cfg"));
        CConversionSettingsDialog dialog(config, QSize(1920, 1080));
        QPushButton* video = Button(dialog, "用视频的尺寸（1920x1080）");
        QVERIFY(video);
        video->click();
        QCOMPARE(Shown(dialog.Editor("视频宽度")), QStringLiteral("1920"));
        QCOMPARE(Shown(dialog.Editor("视频高度")), QStringLiteral("1080"));
        static_cast<QLineEdit*>(dialog.Editor("视频宽度"))->setText("1280");
        Button(dialog, "按宽度取 16:9 的高度")->click();
        QCOMPARE(Shown(dialog.Editor("视频高度")), QStringLiteral("720"));
        CConversionSettingsDialog unknown(config);
        QVERIFY(!Button(unknown, "用视频的尺寸（1920x1080）"));
    }

    // Out-of-range values of the file are named when it is read and take their defaults.
    void settingsFileValuesOutOfRangeAreNamed() {
        QTemporaryDir dir;
        const QString path = dir.filePath("CurrentConfig.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "<Configuration><Translation><DefaultVideoWidth>2147483647</DefaultVideoWidth>"
            "<DefaultVideoHeight>720</DefaultVideoHeight></Translation></Configuration>\n");
        file.close();
        CConversionConfig config(path);
        const QString problem = config.Load();
        QVERIFY2(problem.contains(path) && problem.contains("DefaultVideoWidth"),
                 qPrintable(problem));
        QCOMPARE(config.Settings().videoWidth, 512);
        QCOMPARE(config.Settings().videoHeight, 720);
    }

    // A configuration of another version is named in the message, and the defaults are used.
    void unreadableSettingsFileGivesTheDefaults() {
        QTemporaryDir dir;
        const QString path = dir.filePath("CurrentConfig.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "<Configuration><Version>1.0</Version><Translation>"
            "<DefaultVideoWidth>800</DefaultVideoWidth></Translation></Configuration>\n");
        file.close();
        CConversionConfig config(path);
        const QString problem = config.Load();
        QVERIFY2(problem.contains(path), qPrintable(problem));
        QCOMPARE(config.Config().m_DefaultVideoWidth, 512);
    }

    // A save that cannot happen names the file and changes neither the settings nor the file.
    void failedSettingsSaveKeepsEverything() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = dir.filePath("blocker/CurrentConfig.cfg");
        CConversionConfig config(path);
        SubtitleSettings edited = config.Settings();
        edited.videoWidth = 800;
        const QString problem = config.Store(edited);
        QVERIFY2(problem.contains(path), qPrintable(problem));
        QCOMPARE(config.Config().m_DefaultVideoWidth, 512);
        QCOMPARE(config.Settings().videoWidth, 512);
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
