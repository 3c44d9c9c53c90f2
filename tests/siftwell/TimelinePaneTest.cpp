// SPDX-License-Identifier: MIT
// The timeline pane: what it counts and paints, its hover text, and how clicks, drags and
// keys become document operations.
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "document/SiftwellDoc.h"
#include "platform/Trace.h"
#include "res/CommandIds.h"
#include "ui/AppLook.h"
#include "ui/Contrast.h"
#include "ui/TimelinePane.h"

namespace {

// Play times -3, 0.5, 1, 4.99, 5, 5, 9.9, 10, 12.3, 19, 29.5, "x" and "nan" (both 0); "hit" at
// 0.5, 5, 12.3 and 29.5. A plot 30 pixels wide holds 10 buckets: 5 s each from -5.
const CString kFixture = CString::FromUtf8(TEST_DATA_DIR "/document/timeline_thirteen.xml");
const QSize kTenBuckets(42, 100);
const std::vector<int> kAll{1, 5, 3, 2, 1, 0, 1};
const std::vector<int> kHits{0, 1, 1, 1, 0, 0, 1};

QPoint At(const CTimelinePane& pane, int bucket) {
    return QPoint(pane.BucketCentre(bucket), pane.height() / 2);
}

}  // namespace

class TimelinePaneTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CSiftwellDoc> m_doc;
    std::unique_ptr<CTimelinePane> m_pane;

    void Open(QSize size) {
        m_pane.reset();  // a pane leaves its document's views, so it goes before the document
        m_doc = std::make_unique<CSiftwellDoc>();
        m_pane = std::make_unique<CTimelinePane>(*m_doc);
        m_pane->resize(size);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        QVERIFY(m_doc->OpenDocumentFile(kFixture));
    }

    QTemporaryDir m_settings;

private slots:
    void initTestCase() {
        SetTraceEnabled(false);
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TimelinePaneTest"));
        QCoreApplication::setApplicationName(QStringLiteral("TimelinePaneTest"));
    }

    // In every look the result bars stand out from the window and from the bars of all
    // comments beneath them, and the pane paints them in that colour.
    void resultBarsStandOutInEveryLook_data() {
        QTest::addColumn<unsigned>("look");
        for (unsigned look = ID_VIEW_APPLOOK_WIN_2000; look <= ID_VIEW_APPLOOK_OFF_2007_AQUA;
             ++look)
            QTest::newRow(qPrintable(QString::number(look))) << look;
    }
    void resultBarsStandOutInEveryLook() {
        QFETCH(unsigned, look);
        QWidget frame;
        AppLook::Apply(look, frame);
        const QPalette palette = QApplication::palette();
        const CTimelinePane::BarColors bars = CTimelinePane::BarColorsOf(palette);
        const QColor window = palette.color(QPalette::Window);
        QVERIFY2(Contrast::Ratio(bars.results, window) >= Contrast::Least,
                 qPrintable(bars.results.name() + " on " + window.name()));
        QVERIFY2(Contrast::Ratio(bars.results, bars.all) >= 1.5,
                 qPrintable(bars.results.name() + " over " + bars.all.name()));

        Open(kTenBuckets);
        const QImage image = m_pane->grab().toImage();
        // The bottom of bucket 1 (five comments, all of them results).
        const QPoint bottom(m_pane->BucketCentre(1), m_pane->height() - 6 - 18 - 2);
        QCOMPARE(image.pixelColor(bottom).name(), bars.results.name());
    }

    void barHeights_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("peak");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("height");
        const int linear = int(CTimelinePane::Scale::Linear);
        const int root = int(CTimelinePane::Scale::SquareRoot);
        const int log = int(CTimelinePane::Scale::Logarithmic);
        QTest::newRow("nothing") << 0 << 100 << root << 0;
        QTest::newRow("the peak") << 100 << 100 << log << 100;
        QTest::newRow("linear half") << 50 << 100 << linear << 50;
        QTest::newRow("linear one of many") << 1 << 1000 << linear << 1;
        QTest::newRow("root quarter") << 25 << 100 << root << 50;
        QTest::newRow("root one of a hundred") << 1 << 100 << root << 10;
        QTest::newRow("log one of a hundred") << 1 << 100 << log << 16;  // ln 2 / ln 101
    }
    void barHeights() {
        QFETCH(int, value);
        QFETCH(int, peak);
        QFETCH(int, scale);
        QFETCH(int, height);
        QCOMPARE(CTimelinePane::BarHeight(value, peak, 100, CTimelinePane::Scale(scale)), height);
    }

    // The scale is kept for the next pane (the next start) and changes what is drawn.
    void scaleIsKeptAndDrawn() {
        Open(kTenBuckets);
        QCOMPARE(m_pane->GetScale(), CTimelinePane::Scale::Linear);
        auto barTop = [this](int bucket) {
            const QImage image = m_pane->grab().toImage();
            const QColor back = m_pane->palette().color(QPalette::Window);
            const int x = m_pane->BucketCentre(bucket);
            int y = 6;
            while (y < m_pane->height() && image.pixelColor(x, y) == back) ++y;
            return y;
        };
        const int linear = barTop(4);  // one comment of a peak of five
        m_pane->SetScale(CTimelinePane::Scale::SquareRoot);
        QVERIFY(barTop(4) < linear);
        Open(kTenBuckets);
        QCOMPARE(m_pane->GetScale(), CTimelinePane::Scale::SquareRoot);
        m_pane->SetScale(CTimelinePane::Scale::Linear);
    }
    void cleanup() {
        m_pane.reset();
        m_doc.reset();
    }

    void countsFollowQueryUndoAndRedo() {
        Open(kTenBuckets);
        QCOMPARE(m_pane->Buckets().all, kAll);
        QCOMPARE(m_pane->Buckets().results, kAll);
        m_doc->RunQuery(QueryCondition::Contains, u"hit", true);
        QCOMPARE(m_pane->Buckets().results, kHits);
        m_doc->OnEditUndo();
        QCOMPARE(m_pane->Buckets().results, kAll);
        m_doc->OnEditRedo();
        QCOMPARE(m_pane->Buckets().results, kHits);
        m_doc->ShiftSubs(3);
        QCOMPARE(m_pane->Buckets().all, (std::vector<int>{5, 3, 2, 1, 1, 0, 1}));
        m_doc->SetModifiedFlag(false);  // nobody to answer the save question
        m_doc->OnFileNew();
        QCOMPARE(m_pane->Buckets().Count(), 0);
    }

    void hoverText_data() {
        QTest::addColumn<int>("bucket");
        QTest::addColumn<QString>("text");
        QTest::newRow("before 0") << 0 << "-0:05 – 0:00\n全部弹幕 1 条，当前结果 0 条";
        QTest::newRow("5 to 10") << 2 << "0:05 – 0:10\n全部弹幕 3 条，当前结果 1 条";
        QTest::newRow("empty") << 5 << "0:20 – 0:25\n全部弹幕 0 条，当前结果 0 条";
        QTest::newRow("outside") << 7 << "";
    }
    void hoverText() {
        QFETCH(int, bucket);
        QFETCH(QString, text);
        Open(kTenBuckets);
        m_doc->RunQuery(QueryCondition::Contains, u"hit", true);
        QCOMPARE(m_pane->BucketText(bucket), text);
    }

    void minutesSeconds_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("tenths");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << false << "0:00";
        QTest::newRow("negative") << -3.0 << false << "-0:03";
        QTest::newRow("rounds to zero") << -0.01 << false << "0:00";
        QTest::newRow("minutes") << 75.0 << false << "1:15";
        QTest::newRow("an hour") << 3600.0 << false << "60:00";
        QTest::newRow("tenths") << 12.34 << true << "0:12.3";
        QTest::newRow("tenths carry into a minute") << 59.96 << true << "1:00.0";
    }
    void minutesSeconds() {
        QFETCH(double, seconds);
        QFETCH(bool, tenths);
        QFETCH(QString, text);
        QCOMPARE(CTimelinePane::MinutesSeconds(seconds, tenths), text);
    }

    // A click picks the first result of its bucket; an empty bucket picks nothing.
    void clickChoosesTheFirstResultRow() {
        Open(kTenBuckets);
        QSignalSpy chosen(m_pane.get(), &CTimelinePane::rowChosen);
        QTest::mouseClick(m_pane.get(), Qt::LeftButton, Qt::NoModifier, At(*m_pane, 2));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 4);  // the first comment at 5
        QTest::mouseClick(m_pane.get(), Qt::LeftButton, Qt::NoModifier, At(*m_pane, 5));
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(m_doc->m_ResultHistory.size(), size_t(1));  // a click narrows nothing
    }

    // A drag narrows the results as Continue Query would: "later than" the range's start,
    // then "earlier than" its end, two history entries that Undo steps back over.
    void dragNarrowsToTheRange() {
        Open(QSize(612, 120));
        m_doc->RunQuery(QueryCondition::NotContains, u"hit", true);  // the comments without "hit"
        const std::vector<int> before = m_doc->m_Results;
        const size_t entries = m_doc->m_ResultHistory.size();
        const TimeBuckets& buckets = m_pane->Buckets();
        const int from = buckets.BucketOf(4), to = buckets.BucketOf(12);
        QVERIFY(to - from > 10);

        QTest::mousePress(m_pane.get(), Qt::LeftButton, Qt::NoModifier, At(*m_pane, from));
        QMouseEvent move(QEvent::MouseMove, At(*m_pane, to), m_pane->mapToGlobal(At(*m_pane, to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pane.get(), &move);
        QTest::mouseRelease(m_pane.get(), Qt::LeftButton, Qt::NoModifier, At(*m_pane, to));

        QCOMPARE(m_doc->m_ResultHistory.size(), entries + 2);
        const double start = buckets.BucketStart(from), end = buckets.BucketEnd(to);
        QCOMPARE(QString::fromStdU16String(m_doc->m_ConditionTexts[entries].str()),
                 QStringLiteral("(显示时间晚于：\"%1\")").arg(start));
        QCOMPARE(QString::fromStdU16String(m_doc->m_ConditionTexts[entries + 1].str()),
                 QStringLiteral("(显示时间早于：\"%1\")").arg(end));
        std::vector<int> expected;
        for (int index : before) {
            const double t =
                QString::fromStdU16String(m_doc->m_AllSubs[index].playTime.str()).toDouble();
            if (t >= start && t <= end) expected.push_back(index);
        }
        QVERIFY(!expected.empty() && expected.size() < before.size());
        QCOMPARE(m_doc->m_Results, expected);
        int results = 0;
        for (int n : buckets.results) results += n;
        QCOMPARE(results, int(expected.size()));

        m_doc->OnEditUndo();
        m_doc->OnEditUndo();
        QCOMPARE(m_doc->m_Results, before);
    }

    // Keyboard users move over the buckets, stretch a range with Shift and press Enter.
    void keyboardPicksAndNarrows() {
        Open(kTenBuckets);
        m_pane->setFocus();
        QSignalSpy chosen(m_pane.get(), &CTimelinePane::rowChosen);
        QTest::keyClick(m_pane.get(), Qt::Key_End);
        QTest::keyClick(m_pane.get(), Qt::Key_Home);
        QTest::keyClick(m_pane.get(), Qt::Key_Right);
        QTest::keyClick(m_pane.get(), Qt::Key_Right);
        QTest::keyClick(m_pane.get(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 4);

        QTest::keyClick(m_pane.get(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(m_pane.get(), Qt::Key_Space);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(m_doc->m_ResultHistory.size(), size_t(3));
        QCOMPARE(QString::fromStdU16String(m_doc->m_ConditionTexts[1].str()),
                 QStringLiteral("(显示时间晚于：\"5\")"));
        QCOMPARE(QString::fromStdU16String(m_doc->m_ConditionTexts[2].str()),
                 QStringLiteral("(显示时间早于：\"15\")"));
        QCOMPARE(m_doc->m_Results, (std::vector<int>{4, 5, 6, 7, 8}));
    }

    // Bars in the palette's colours: results in the highlight (darkened where it would not
    // stand out from a light window) over all comments in a muted colour, on the window
    // colour, so that a dark look draws dark.
    void paintsInThePalettesColours_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("highlight");
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black) << false;
        QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white) << true;
    }
    void paintsInThePalettesColours() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(bool, highlight);
        Open(QSize(412, 120));
        QPalette palette = m_pane->palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Highlight, QColor(0xff, 0xd8, 0x6b));
        m_pane->setPalette(palette);
        m_doc->RunQuery(QueryCondition::Contains, u"hit", true);
        const TimeBuckets& buckets = m_pane->Buckets();
        const int hit = buckets.BucketOf(12.3), other = buckets.BucketOf(19);
        QCOMPARE(buckets.results[hit], buckets.all[hit]);
        QVERIFY(buckets.all[other] > 0 && buckets.results[other] == 0);

        QImage image(m_pane->size(), QImage::Format_RGB32);
        m_pane->render(&image);
        const int bottom = m_pane->height() - 6 - 18 - 2;  // just above the axis
        const QColor results = image.pixelColor(m_pane->BucketCentre(hit), bottom);
        QCOMPARE(results, CTimelinePane::BarColorsOf(palette).results);
        QCOMPARE(results == QColor(0xff, 0xd8, 0x6b), highlight);
        const QColor muted = image.pixelColor(m_pane->BucketCentre(other), bottom);
        QVERIFY(muted != window && muted != text);
        QCOMPARE(muted.lightness() < 128, window.lightness() < 128);
        QCOMPARE(image.pixelColor(m_pane->BucketCentre(buckets.BucketOf(22)), bottom), window);
        QCOMPARE(image.pixelColor(2, 2), window);
    }
};

QTEST_MAIN(TimelinePaneTest)
#include "TimelinePaneTest.moc"
