// SPDX-License-Identifier: MIT
// The preview pane: a comment drawn at its time and in its band only, ticks, time shifts and
// settings changing what it shows, the time controls, and playing.
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "document/SiftwellDoc.h"
#include "ui/PreviewPane.h"

namespace {

constexpr QRgb kDark = 0xFF202428;

SubItem Comment(const char16_t* playTime, const char16_t* mode, const char16_t* text) {
    SubItem sub;
    sub.playTime = playTime;
    sub.message = text;
    sub.style.color = u"16777215";
    sub.style.fontsize = u"25";
    sub.style.mode = mode;
    return sub;
}

// The rows holding pixels other than the dark background: first and last, -1 when none.
QPair<int, int> DrawnRows(const QImage& frame) {
    int first = -1, last = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != kDark) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

}  // namespace

class PreviewPaneTest : public QObject {
    Q_OBJECT

private:
    CSiftwellDoc m_doc;
    std::unique_ptr<CPreviewPane> m_pane;

private slots:
    // The picture chosen is kept in the settings: those of the tests, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // A top comment at 2 s and a bottom one at 10 s, shown for 3 s each.
        m_doc.m_AllSubs = {Comment(u"2", u"5", u"顶部"), Comment(u"10", u"4", u"底部")};
        m_pane = std::make_unique<CPreviewPane>(m_doc);
        m_pane->resize(600, 500);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    }
    void cleanup() { m_pane.reset(); }

    void drawsEachCommentInItsBandAtItsTime_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("lowRow");  // -1: nothing drawn
        QTest::addColumn<int>("highRow");
        QTest::newRow("before the first") << 1.9 << -1 << -1;
        QTest::newRow("top comment") << 2.5 << 0 << 45;
        QTest::newRow("between them") << 7.0 << -1 << -1;
        QTest::newRow("bottom comment") << 11.0 << 384 - 45 << 383;
    }
    void drawsEachCommentInItsBandAtItsTime() {
        QFETCH(double, seconds);
        QFETCH(int, lowRow);
        QFETCH(int, highRow);
        m_pane->SeekTo(seconds);
        QCOMPARE(m_pane->Frame().size(), QSize(512, 384));
        const auto [first, last] = DrawnRows(m_pane->Frame());
        if (lowRow < 0) {
            QCOMPARE(first, -1);
            return;
        }
        QVERIFY2(first >= lowRow && last <= highRow && last - first > 10,
                 qPrintable(QStringLiteral("rows %1 to %2").arg(first).arg(last)));
    }

    // Unticking takes a comment out; a time shift moves it; both reach the pane as changes.
    void followsTicksAndShifts() {
        m_pane->SeekTo(2.5);
        QVERIFY(DrawnRows(m_pane->Frame()).first >= 0);
        m_doc.SetTicked(0, 0);
        m_pane->Invalidate();
        m_pane->SeekTo(2.5);
        QCOMPARE(DrawnRows(m_pane->Frame()).first, -1);

        m_doc.SetTicked(0, 1);
        m_doc.ShiftSubs(5.0);  // tells its views
        m_pane->SeekTo(2.5);
        QCOMPARE(DrawnRows(m_pane->Frame()).first, -1);
        m_pane->SeekTo(7.5);
        QVERIFY(DrawnRows(m_pane->Frame()).first >= 0);
    }

    // The configured video size is the frame's; the kinds switched off are not drawn.
    void followsTheSettings() {
        SubtitleSettings settings;
        settings.videoWidth = 320;
        settings.videoHeight = 240;
        m_pane->SetSettings(settings);
        m_pane->SeekTo(11.0);
        QCOMPARE(m_pane->Frame().size(), QSize(320, 240));
        QVERIFY(DrawnRows(m_pane->Frame()).first >= 240 - 45);
        settings.bottomOn = false;
        m_pane->SetSettings(settings);
        m_pane->SeekTo(11.0);
        QCOMPARE(DrawnRows(m_pane->Frame()).first, -1);
    }

    // The slider and the time box move the preview and show its time; times are kept within
    // the comments' span (the last ends at 13 s).
    // A background picture is a frame of the video: its size is the video's, which the
    // settings dialog proposes; without one, or with a file that is no picture, none is known.
    void pictureSizeIsTheVideosSize() {
        QTemporaryDir dir;
        const QString picture = dir.filePath("frame.png");
        QVERIFY(QImage(320, 180, QImage::Format_RGB32).save(picture));
        QVERIFY(m_pane->SetBackgroundPicture(picture));
        QCOMPARE(m_pane->PictureSize(), std::optional<QSize>(QSize(320, 180)));
        QVERIFY(!m_pane->SetBackgroundPicture(dir.filePath("none.png")));
        QCOMPARE(m_pane->PictureSize(), std::nullopt);
        QVERIFY(m_pane->SetBackgroundPicture(QString()));
        QCOMPARE(m_pane->PictureSize(), std::nullopt);
    }

    void timeControls() {
        auto* slider = m_pane->findChild<QSlider*>();
        auto* box = m_pane->findChild<QDoubleSpinBox*>();
        QVERIFY(slider && box);
        box->setValue(2.5);
        QCOMPARE(m_pane->Position(), 2.5);
        QCOMPARE(slider->value(), 2500);
        slider->setValue(11000);
        QCOMPARE(m_pane->Position(), 11.0);
        QCOMPARE(box->value(), 11.0);
        // Keyboard users step through time with the slider's keys.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(m_pane->Position(), 10.9);
        QTest::keyClick(slider, Qt::Key_PageDown);
        QCOMPARE(m_pane->Position(), 5.9);
        m_pane->SeekTo(100);
        QCOMPARE(m_pane->Length(), 13.0);
        QCOMPARE(m_pane->Position(), 13.0);
        m_pane->SeekTo(-4);
        QCOMPARE(m_pane->Position(), 0.0);
    }

    // Play moves the time on in real time and Pause stops it; the button says which.
    void playAndPause() {
        auto* play = m_pane->findChild<QPushButton*>();
        QVERIFY(play);
        QCOMPARE(play->text(), QStringLiteral("播放"));
        m_pane->SeekTo(1.0);
        play->click();
        QVERIFY(m_pane->IsPlaying());
        QCOMPARE(play->text(), QStringLiteral("暂停"));
        QTRY_VERIFY_WITH_TIMEOUT(m_pane->Position() > 1.2, 5000);
        play->click();
        QVERIFY(!m_pane->IsPlaying());
        const double stopped = m_pane->Position();
        QTest::qWait(100);
        QCOMPARE(m_pane->Position(), stopped);
    }

    // A hidden pane lays nothing out: it keeps the time and draws when shown.
    void hiddenPaneKeepsTheTimeOnly() {
        m_pane->hide();
        m_pane->SeekTo(2.5);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        QCOMPARE(m_pane->Position(), 2.5);
        QVERIFY(DrawnRows(m_pane->Frame()).first >= 0);
    }
};

QTEST_MAIN(PreviewPaneTest)
#include "PreviewPaneTest.moc"
