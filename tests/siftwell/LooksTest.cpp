// SPDX-License-Identifier: MIT
// The looks keep what must be seen readable, measured as the accessibility guidelines do
// (contrast of at least 3:1): the check marks and colour cells of selected rows, drawn and
// sampled; the toolbar's button images against the toolbar's face; links against the window.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "tests/siftwell/TemporarySettings.h"
#include "ui/AppLook.h"
#include "ui/CommentListModel.h"
#include "ui/Contrast.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/SiftwellView.h"

namespace {

// The colours of the file's comments, in file order: dark ones that the selection of the
// classic look would swallow, and light ones.
const QRgb kColours[] = {0x0000FF, 0x000000, 0x0A246A, 0xFFFFFF, 0xFF0000, 0xFFFF00};

bool WriteColouredComments(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("<information>\n");
    int i = 0;
    for (QRgb colour : kColours) {
        file.write(QStringLiteral("<data><playTime>%1</playTime><message fontsize=\"25\" "
                                  "color=\"%2\" mode=\"1\">m%1</message><times>1</times></data>\n")
                       .arg(i++)
                       .arg(colour)
                       .toUtf8());
    }
    file.write("</information>\n");
    return true;
}

// The greatest contrast that a pixel of the image's area has with colour.
double MostContrast(const QImage& image, const QRect& area, const QColor& colour) {
    double most = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, Contrast::Ratio(image.pixelColor(x, y), colour));
    return most;
}

}  // namespace

class LooksTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_scratch;
    std::unique_ptr<CSiftwellApp> m_app;

    CMainFrame& Frame() { return m_app->MainFrame(); }

private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        UseSettingsFolder(m_settings.path());
        ClearProgramSettings();
        const QString file = m_scratch.filePath(QStringLiteral("colours.xml"));
        QVERIFY(WriteColouredComments(file));
        m_app = std::make_unique<CSiftwellApp>();
        QVERIFY(m_app->InitInstance({QStringLiteral("siftwell"), file}));
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
        QCOMPARE(Frame().View()->model()->rowCount(), int(std::size(kColours)));
    }
    void cleanupTestCase() { m_app.reset(); }

    void looks_data() {
        QTest::addColumn<unsigned>("look");
        for (unsigned look = ID_VIEW_APPLOOK_WIN_2000; look <= ID_VIEW_APPLOOK_OFF_2007_AQUA;
             ++look)
            QTest::newRow(qPrintable(QString::number(look))) << look;
    }

    // Every row selected: each ticked box shows a mark inside it, and each colour cell's
    // text stands out from what it is drawn on.
    void selectedRowsStayReadable_data() { looks_data(); }
    void selectedRowsStayReadable() {
        QFETCH(unsigned, look);
        Frame().OnApplicationLook(look);
        CSiftwellView& view = *Frame().View();
        view.selectAll();
        const QImage image = view.viewport()->grab().toImage();
        for (int row = 0; row < int(std::size(kColours)); ++row) {
            const QModelIndex first = view.model()->index(row, 0);
            QStyleOptionViewItem option;
            option.initFrom(view.viewport());
            option.rect = view.visualRect(first);
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            option.state |= QStyle::State_Selected;
            // Inside the box's border: the mark, not the frame, must stand out.
            const QRect box =
                view.style()
                    ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view)
                    .adjusted(3, 3, -3, -3);
            QVERIFY(!box.isEmpty());
            const QColor face = image.pixelColor(box.topLeft());
            QVERIFY2(MostContrast(image, box, face) >= Contrast::Least,
                     qPrintable(QStringLiteral("check mark of row %1").arg(row)));

            const QRect cell =
                view.visualRect(view.model()->index(row, CCommentListModel::ColorColumn));
            const QColor ink = QColor::fromRgb(kColours[row]);
            QVERIFY2(
                MostContrast(image, cell.adjusted(1, 1, -1, -1), ink) >= Contrast::Least,
                qPrintable(
                    QStringLiteral("colour cell #%1").arg(kColours[row], 6, 16, QLatin1Char('0'))));
        }
        view.clearSelection();
    }

    // Each button image has parts that stand out from the toolbar's face, top and bottom.
    void toolbarImagesStandOut_data() { looks_data(); }
    void toolbarImagesStandOut() {
        QFETCH(unsigned, look);
        const AppLook::ToolBarFace face = AppLook::ToolBarColors(look);
        int images = 0;
        for (QAction* action : Frame().m_wndToolBar->Buttons()) {
            if (action->icon().isNull()) continue;
            ++images;
            const QImage image = action->icon().pixmap(16, 16).toImage();
            for (const QColor& background : {face.top, face.bottom}) {
                double most = 1.0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixelColor(x, y).alpha() > 128)
                            most =
                                std::max(most, Contrast::Ratio(image.pixelColor(x, y), background));
                QVERIFY2(most >= Contrast::Least, qPrintable(action->text()));
            }
        }
        QVERIFY(images > 10);
    }

    // Links (the About dialog's) stand out from the window's face.
    void linksStandOut_data() { looks_data(); }
    void linksStandOut() {
        QFETCH(unsigned, look);
        Frame().OnApplicationLook(look);
        const QPalette palette = QApplication::palette();
        QVERIFY(Contrast::Ratio(palette.color(QPalette::Link), palette.color(QPalette::Window)) >=
                Contrast::Least);
    }
};

QTEST_MAIN(LooksTest)
#include "LooksTest.moc"
