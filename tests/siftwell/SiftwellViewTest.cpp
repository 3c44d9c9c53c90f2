// SPDX-License-Identifier: MIT
// The comment list over a real document: what it shows, the colour cells, the check boxes
// (mouse and keyboard), header clicks, Select/DeSelect, the empty-result line, tooltips of
// cut-short cells, copying, ticking and filtering by command.
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QtTest>
#include <ctime>

#include "document/SiftwellDoc.h"
#include "splicer/Splicer.h"
#include "ui/ColorCellDelegate.h"
#include "ui/CommentListModel.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"

namespace {

const QString kFiveComments = QStringLiteral(TEST_DATA_DIR "/siftwell/five_comments.xml");
const QString kTabQuoteLineBreak =
    QStringLiteral(TEST_DATA_DIR "/siftwell/message_with_tab_quote_and_line_break.xml");
const QString kCompactPostingTimes =
    QStringLiteral(TEST_DATA_DIR "/siftwell/compact_posting_times.xml");

std::vector<int> Ticks(const CSiftwellDoc& doc) {
    std::vector<int> ticks;
    for (const SubItem& sub : doc.m_AllSubs) ticks.push_back(sub.ticked);
    return ticks;
}

}  // namespace

class SiftwellViewTest : public QObject {
    Q_OBJECT

private:
    CSiftwellDoc* m_doc = nullptr;
    CSiftwellView* m_view = nullptr;
    QAbstractItemModelTester* m_tester = nullptr;

    QString Cell(int row, int column) const {
        return m_view->model()->index(row, column).data().toString();
    }
    QPoint CheckBoxCentre(int row) const {
        QStyleOptionViewItem option;
        option.initFrom(m_view->viewport());
        option.rect = m_view->visualRect(m_view->model()->index(row, 0));
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        return m_view->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_view)
            .center();
    }
    QPoint HeaderCentre(int logical) const {
        QHeaderView* header = m_view->horizontalHeader();
        return {header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                header->height() / 2};
    }
    // The colour cell of row as the delegate paints it.
    QImage PaintColourCell(int row, bool selected) const {
        QImage image(100, 24, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.rect = image.rect();
        option.palette = m_view->palette();
        option.font = m_view->font();
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        m_view->itemDelegateForColumn(CCommentListModel::ColorColumn)
            ->paint(&painter, option, m_view->model()->index(row, CCommentListModel::ColorColumn));
        return image;
    }
    static int CountPixels(const QImage& image, QColor colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) ++count;
        return count;
    }

private slots:
    void initTestCase() {
        SetTraceEnabled(false);
        // Local time is UTC here, so that posting times read the same everywhere.
        qputenv("TZ", "UTC");
        tzset();
    }
    void init() {
        m_doc = new CSiftwellDoc;
        m_view = new CSiftwellView(*m_doc);
        m_tester = new QAbstractItemModelTester(
            m_view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_view->resize(1100, 400);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        QVERIFY(m_doc->OpenDocumentFile(ToCString(kFiveComments)));
    }
    void cleanup() {
        delete m_tester;
        delete m_view;
        delete m_doc;
    }

    void showsColumnsAndCells() {
        QAbstractItemModel* model = m_view->model();
        const QStringList titles = {"序号",     "开始时间", "字幕",    "字幕颜色",
                                    "字幕字号", "字幕模式", "评论时间"};
        // The text column: its own 430 and what the list's width leaves free.
        const int text = std::max(430, m_view->viewport()->width() - 580);
        const int widths[] = {80, 80, text, 100, 80, 80, 160};
        QCOMPARE(model->columnCount(), 7);
        for (int column = 0; column < 7; ++column) {
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), titles[column]);
            QCOMPARE(m_view->horizontalHeader()->sectionSize(column), widths[column]);
            const int alignment = model->index(0, column).data(Qt::TextAlignmentRole).toInt();
            QCOMPARE(alignment & Qt::AlignHorizontal_Mask,
                     column == 2 ? int(Qt::AlignLeft) : int(Qt::AlignRight));
        }
        QCOMPARE(model->rowCount(), 5);
        const QStringList row3 = {"3",  "1.5", "hello world",     "██#1FFFFFF██",
                                  "25", "1",   "2012-01-01 12:03"};
        for (int column = 0; column < 7; ++column) QCOMPARE(Cell(3, column), row3[column]);
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m_view->palette().color(QPalette::Base), QColor(242, 251, 255));
        QCOMPARE(m_view->palette().color(QPalette::Text), QColor(12, 26, 234));
        QVERIFY(m_view->showGrid());
        QCOMPARE(m_view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(m_view->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(m_view->horizontalHeader()->sectionsMovable());
    }

    void emptyDocumentKeepsSevenColumns() {
        m_doc->OnFileNew();
        m_doc->OnFileNew();
        QCOMPARE(m_view->model()->rowCount(), 0);
        QCOMPARE(m_view->model()->columnCount(), 7);
        QCOMPARE(m_view->horizontalHeader()->count(), 7);
    }

    void colourCell_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("white") << 0 << "██#FFFFFF██" << QColor(255, 255, 255);
        QTest::newRow("blue") << 1 << "██#0000FF██" << QColor(0, 0, 255);
        QTest::newRow("no number is black") << 2 << "██#000000██" << QColor(0, 0, 0);
        QTest::newRow("above 24 bits") << 3 << "██#1FFFFFF██" << QColor(255, 255, 255);
        QTest::newRow("negative") << 4 << "██#FFFFFFFF██" << QColor(255, 255, 255);
    }
    void colourCell() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(Cell(row, 3), text);
        for (bool selected : {false, true}) {
            const QImage cell = PaintColourCell(row, selected);
            const QColor background =
                m_view->palette().color(selected ? QPalette::Highlight : QPalette::Base);
            QCOMPARE(cell.pixelColor(1, 1), background);
            // The block characters are solid: many pixels in exactly the comment's colour.
            QVERIFY2(CountPixels(cell, colour) > 40, qPrintable(colour.name()));
            QCOMPARE(CountPixels(cell, Qt::magenta), 0);
        }
    }

    void colourCellOnScreenAfterMovingTheColumn() {
        m_view->horizontalHeader()->moveSection(3, 0);
        m_view->selectRow(1);
        QTest::qWait(10);
        const QImage shot = m_view->viewport()->grab().toImage();
        const QRect selectedCell = m_view->visualRect(m_view->model()->index(1, 3));
        const QRect plainCell = m_view->visualRect(m_view->model()->index(0, 3));
        const qreal ratio = shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor((selectedCell.topLeft() + QPoint(3, 3)) * ratio),
                 m_view->palette().color(QPalette::Highlight));
        QCOMPARE(CountPixels(
                     shot.copy(QRect(selectedCell.topLeft() * ratio, selectedCell.size() * ratio)),
                     QColor(0, 0, 255)) > 20,
                 true);
        QCOMPARE(shot.pixelColor((plainCell.topLeft() + QPoint(3, 3)) * ratio),
                 QColor(242, 251, 255));
    }

    void mouseClickOnCheckBoxReachesTheDocument() {
        QSignalSpy changed(m_view->model(), &QAbstractItemModel::dataChanged);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, CheckBoxCentre(2));
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 0, 1, 1}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_doc->IsModified());
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, CheckBoxCentre(2));
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 1, 1, 1}));
    }

    void clickOutsideTheCheckBoxChangesNoTick() {
        const QRect message = m_view->visualRect(m_view->model()->index(2, 2));
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, message.center());
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 1, 1, 1}));
        QCOMPARE(m_view->selectionModel()->selectedRows().size(), 1);
    }

    void spaceTogglesTheCurrentRowEvenRightAfterARefresh() {
        m_doc->SortResults(1);  // a refresh: rows now 3, 1, 0, 2, 4
        m_view->setCurrentIndex(m_view->model()->index(0, 2));
        QTest::keyClick(m_view, Qt::Key_Space);
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 1, 0, 1}));
        QCOMPARE(m_view->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::keyClick(m_view, Qt::Key_Down);
        QTest::keyClick(m_view, Qt::Key_Space);
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 0, 1, 0, 1}));
    }

    void refreshShowsTicksAndWritesNothingBack() {
        m_doc->SetTicked(4, 0);
        m_doc->SetModifiedFlag(false);
        m_doc->OnViewAllSubs();
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 1, 1, 0}));
        QCOMPARE(m_view->model()->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!m_doc->IsModified());
    }

    void headerClickSortsByTheColumnsOwnIndex() {
        QTest::mouseClick(m_view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          HeaderCentre(1));
        QCOMPARE(m_doc->m_Results, (std::vector<int>{3, 1, 0, 2, 4}));
        QCOMPARE(m_view->m_Rows, m_doc->m_Results);
        QCOMPARE(Cell(0, 2), QStringLiteral("hello world"));

        // Dragged to the front, the colour column still sorts by column 3 (its texts).
        m_view->horizontalHeader()->moveSection(3, 0);
        QTest::mouseClick(m_view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          HeaderCentre(3));
        QCOMPARE(m_doc->m_Results, (std::vector<int>{4, 0, 1, 3, 2}));
        QCOMPARE(Cell(0, 0), QStringLiteral("4"));
    }

    void selectDeselect_data() {
        QTest::addColumn<std::vector<int>>("before");
        QTest::addColumn<std::vector<int>>("afterFirst");
        QTest::addColumn<std::vector<int>>("afterSecond");
        // Rows 0, 1 and 2 are selected; rows 3 and 4 keep their ticks.
        QTest::newRow("all ticked")
            << std::vector<int>{1, 1, 1, 1, 0} << std::vector<int>{0, 0, 0, 1, 0}
            << std::vector<int>{1, 1, 1, 1, 0};
        QTest::newRow("mixed") << std::vector<int>{1, 0, 0, 0, 1} << std::vector<int>{0, 0, 0, 0, 1}
                               << std::vector<int>{1, 1, 1, 0, 1};
        QTest::newRow("none ticked")
            << std::vector<int>{0, 0, 0, 1, 1} << std::vector<int>{1, 1, 1, 1, 1}
            << std::vector<int>{0, 0, 0, 1, 1};
    }
    void selectDeselect() {
        QFETCH(std::vector<int>, before);
        QFETCH(std::vector<int>, afterFirst);
        QFETCH(std::vector<int>, afterSecond);
        for (int i = 0; i < 5; ++i) m_doc->SetTicked(i, before[i]);
        m_doc->SortResults(0);  // a refresh; unticked rows first, so select by record
        for (int row = 0; row < 5; ++row)
            if (m_view->m_Rows[row] <= 2)
                m_view->selectionModel()->select(
                    m_view->model()->index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(m_view->OnCmdMsg(32785, 0));
        QCOMPARE(Ticks(*m_doc), afterFirst);
        m_view->OnSelectDeselect();
        QCOMPARE(Ticks(*m_doc), afterSecond);
    }

    // White on the near-white list, and any colour on the highlight, shows as a swatch with a
    // border that stands out from the background.
    void colourSwatchesHaveAVisibleBorder_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::newRow("white") << 0 << false;
        QTest::newRow("white selected") << 0 << true;
        QTest::newRow("blue") << 1 << false;
        QTest::newRow("blue selected") << 1 << true;
    }
    void colourSwatchesHaveAVisibleBorder() {
        QFETCH(int, row);
        QFETCH(bool, selected);
        const QImage cell = PaintColourCell(row, selected);
        const QColor background =
            m_view->palette().color(selected ? QPalette::Highlight : QPalette::Base);
        const QColor border = CColorCellDelegate::SwatchBorder(background);
        // Two swatches, each framed on four sides.
        QVERIFY2(CountPixels(cell, border) > 30, qPrintable(border.name()));
        const int lightness = qGray(border.rgb()) - qGray(background.rgb());
        QVERIFY(std::abs(lightness) > 60);
    }

    void emptyResultShowsALine() {
        m_doc->RunQuery(QueryCondition::Contains, CString(u"zzz"), true);
        QCOMPARE(m_view->model()->rowCount(), 0);
        QCOMPARE(m_view->EmptyText(), QStringLiteral("没有符合条件的弹幕"));
        auto textPixels = [this] {
            return CountPixels(m_view->viewport()->grab().toImage(), CSiftwellView::ListText);
        };
        QVERIFY(textPixels() > 10);
        // A document without comments has nothing to match: a bare list.
        m_doc->OnFileNew();
        QCOMPARE(m_view->EmptyText(), QString());
        QCOMPARE(textPixels(), 0);
    }

    void cutShortCellsShowTheirTextAsTooltip_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("message fits") << 2 << 430 << false;
        QTest::newRow("message cut") << 2 << 30 << true;
        QTest::newRow("posting time cut") << 6 << 40 << true;
        QTest::newRow("number beside its check box cut") << 0 << 20 << true;
    }
    void cutShortCellsShowTheirTextAsTooltip() {
        QFETCH(int, column);
        QFETCH(int, width);
        QFETCH(bool, cut);
        m_view->horizontalHeader()->resizeSection(column, width);
        m_view->horizontalHeader()->moveSection(m_view->horizontalHeader()->visualIndex(column), 0);
        const QModelIndex index = m_view->model()->index(3, column);
        const QString whole = index.data().toString();
        QCOMPARE(m_view->CutShortText(index), cut ? whole : QString());

        const QPoint at = m_view->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, m_view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_view->viewport(), &help);
        QCOMPARE(QToolTip::isVisible(), cut);
        if (cut) QVERIFY2(QToolTip::text().contains(whole), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    // Copied cells that hold a tab, a line break or a quote are quoted, so that a
    // spreadsheet keeps each in its cell.
    void copyQuotesCellsWithTabsLineBreaksAndQuotes() {
        QVERIFY(m_doc->OpenDocumentFile(ToCString(kTabQuoteLineBreak)));
        m_view->selectAll();
        QVERIFY(m_view->OnCmdMsg(57634, 0));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("序号\t开始时间\t字幕\t字幕颜色\t字幕字号\t字幕模式\t评论时间\n"
                                "0\t2.5\t\"say \"\"hi\"\"\tnow\nthen\"\t#FFFFFF\t25\t1\t"
                                "2012-01-01 12:00\n"
                                "1\t3\tplain\t#0000FF\t25\t1\t2012-01-01 12:01\n"));
    }

    // A compact file's posting times are seconds since 1970: the list shows a date and time,
    // the record keeps its text; the colour cell copies as its value only.
    void postingSecondsShowAsDateAndColoursCopyAsText() {
        QVERIFY(m_doc->OpenDocumentFile(ToCString(kCompactPostingTimes)));
        const QAbstractItemModel* model = m_view->model();
        QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("2011-08-09 04:22:40"));
        QCOMPARE(model->index(1, 6).data().toString(), QStringLiteral("1970-01-01 00:00:00"));
        QCOMPARE(m_doc->m_AllSubs[0].times, CString(u"1312863760"));
        QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("██#84C0CB██"));
        m_view->selectAll();
        QVERIFY(m_view->OnCmdMsg(57634, 0));
        QCOMPARE(
            QGuiApplication::clipboard()->text(),
            QStringLiteral("序号\t开始时间\t字幕\t字幕颜色\t字幕字号\t字幕模式\t评论时间\n"
                           "0\t12.50000\tfirst\t#84C0CB\t25\t1\t2011-08-09 04:22:40\n"
                           "1\t13.00000\tat the epoch\t#0000FF\t25\t1\t1970-01-01 00:00:00\n"));
    }

    // Wide, the text column takes the free width; narrow, a click on a long text keeps the
    // check boxes in view, and a refresh starts at the left again.
    void textColumnTakesTheFreeWidthAndClicksKeepTheFirstColumns() {
        QVERIFY(m_doc->OpenDocumentFile(ToCString(kFiveComments)));
        QHeaderView* header = m_view->horizontalHeader();
        m_view->resize(1900, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        int total = 0;
        for (int column = 0; column < header->count(); ++column)
            total += header->sectionSize(column);
        QCOMPARE(total, m_view->viewport()->width());
        QVERIFY(header->sectionSize(2) > 430);
        header->resizeSection(6, 300);  // another column wider: the text gives way
        total = 0;
        for (int column = 0; column < header->count(); ++column)
            total += header->sectionSize(column);
        QCOMPARE(total, m_view->viewport()->width());

        m_view->resize(500, 300);
        QTRY_COMPARE(header->sectionSize(2), 430);  // never narrower than its own width
        QScrollBar* sideways = m_view->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        const QModelIndex text = m_view->model()->index(1, 2);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                          m_view->visualRect(text).center() + QPoint(100, 0));
        QCOMPARE(m_view->currentIndex(), text);
        QCOMPARE(sideways->value(), 0);
        QVERIFY(m_view->visualRect(m_view->model()->index(1, 0))
                    .intersects(m_view->viewport()->rect()));
        // A cell wholly out of view is still scrolled to.
        m_view->scrollTo(m_view->model()->index(1, 6));
        QVERIFY(sideways->value() > 0);
        m_view->OnUpdate(nullptr, 0, nullptr);
        QCOMPARE(sideways->value(), 0);
    }

    void copyWithoutSelectionLeavesTheClipboard() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_view->clearSelection();
        m_view->CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void tickAndUntickTheSelection() {
        for (int row : {0, 2})
            m_view->selectionModel()->select(
                m_view->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(m_view->OnCmdMsg(32821, 0));
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{0, 1, 0, 1, 1}));
        QVERIFY(m_view->OnCmdMsg(32821, 0));  // unticking twice stays unticked
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{0, 1, 0, 1, 1}));
        QVERIFY(m_view->OnCmdMsg(32820, 0));
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 1, 1, 1}));
    }

    // The current row's whole text is the value of a Continue Query "内容包含".
    void filterOnTheCurrentRowsText() {
        m_doc->SortResults(1);  // rows 3, 1, 0, 2, 4
        m_view->setCurrentIndex(m_view->model()->index(0, 4));
        QVERIFY(m_view->OnCmdMsg(32822, 0));
        QCOMPARE(m_doc->m_Results, (std::vector<int>{3}));
        QCOMPARE(m_doc->m_nHistoryPos, 1);
        QCOMPARE(ToQString(m_doc->m_ConditionTexts[1]),
                 QStringLiteral("(包含如下字句：\"hello world\")"));
        m_doc->OnEditUndo();
        QCOMPARE(m_view->model()->rowCount(), 5);
    }

    void selectDeselectWithoutSelectionDoesNothing() {
        m_view->clearSelection();
        m_view->OnSelectDeselect();
        QCOMPARE(Ticks(*m_doc), (std::vector<int>{1, 1, 1, 1, 1}));
    }
};

QTEST_MAIN(SiftwellViewTest)
#include "SiftwellViewTest.moc"
