// The time-shift dialog's reading of its box and its layout; the About dialog and its link.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/AboutDlg.h"
#include "ui/TimeShiftInputDialog.h"

namespace {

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
    void timeShiftStartsWithZeroAndOkAsDefault() {
        CTimeShiftInputDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("请输入时间偏移量"));
        QCOMPARE(dialog.m_editOffset->text(), QStringLiteral("0"));
        QCOMPARE(dialog.m_dOffset, 0.0);
        QPushButton* ok = Button(dialog, "OK");
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(QApplication::focusWidget(), ok);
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

    void aboutShowsNameAndOpensTheLink() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
        CAboutDlg dialog(QIcon(QStringLiteral(":/icons/siftwell.png")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Siftwell"));
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Siftwell, Version 1.0")));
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
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
