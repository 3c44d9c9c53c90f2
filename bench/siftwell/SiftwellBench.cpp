// SPDX-License-Identifier: MIT
// siftwell_bench [COUNT | FILE]: the desktop program on a generated file of COUNT comments
// (default 1,000,000), or on FILE (such as one from the shared gen_site.py): Open to the first
// rows painted against the library's read of the same file, the re-list after a query, a sort
// and an undo, a page of scrolling, and the peak memory of the open against the file's size.
// Run on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <functional>

#include "../LoadAverage.h"
#include "app/SiftwellApp.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "splicer/Splicer.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/SiftwellView.h"
#include "ui/ToolBarEditBoxButton.h"

namespace {

// The process's peak resident size in kilobytes (VmHWM).
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// A site-format file of count comments of mixed texts, colours, modes and sizes.
void WriteCommentFile(const QString& path, int count) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<information>\n";
    const char* const texts[] = {"前方高能预警",   "hello world",  "哈哈哈哈哈",
                                 "this is a test", "字幕君辛苦了", "nice timing"};
    const int colours[] = {16777215, 16711680, 65280, 255, 16776960, 10040319};
    for (int i = 0; i < count; ++i) {
        out << "<data><playTime>" << (i % 36000) / 10.0 << "</playTime><message fontsize=\""
            << (i % 3 == 0 ? 18 : 25) << "\" color=\"" << colours[i % 6] << "\" mode=\""
            << (i % 7 == 0 ? 5 : 1) << "\">" << texts[i % 6] << ' ' << i
            << "</message><times>2012-01-01 12:00</times></data>\n";
    }
    out << "</information>\n";
}

// Milliseconds that work takes, with the list painted afterwards as the user would see it.
double TimeAndPaint(CSiftwellView& view, const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    view.viewport()->repaint();
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool generated = given.isEmpty() || !QFileInfo(given).isFile();
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    const QString file = generated ? scratch.filePath(QStringLiteral("comments.xml")) : given;
    if (generated) WriteCommentFile(file, given.isEmpty() ? 1000000 : given.toInt());
    const double fileMegabytes = QFileInfo(file).size() / (1024.0 * 1024.0);
    std::printf("load average at start: %s\n", LoadAverage().c_str());

    CSiftwellApp app;
    if (!app.InitInstance({QStringLiteral("siftwell")})) return 1;
    CMainFrame& frame = app.MainFrame();
    CSiftwellView& view = *frame.View();
    view.viewport()->repaint();
    const long baseline = PeakKilobytes();

    const double open = TimeAndPaint(view, [&] { app.OpenDocumentFile(file); });
    const long peak = PeakKilobytes();
    const int count = static_cast<int>(app.Document().m_AllSubs.size());
    if (count == 0) {
        std::fprintf(stderr, "no comment loaded\n");
        return 1;
    }

    const double rebuild = TimeAndPaint(view, [&] { view.OnUpdate(nullptr, 0, nullptr); });

    auto* value = qobject_cast<CToolBarEditBoxButton*>(frame.m_wndToolBar->FindButton(1001));
    value->Edit()->setText(QStringLiteral("hello 哈哈"));
    const double query = TimeAndPaint(view, [&] { frame.ExecuteCommand(32773); });
    const size_t kept = app.Document().m_Results.size();
    const double viewAll = TimeAndPaint(view, [&] { frame.ExecuteCommand(32783); });
    const double sort = TimeAndPaint(view, [&] { app.Document().SortResults(1); });
    const double undo = TimeAndPaint(view, [&] { frame.ExecuteCommand(57643); });

    QScrollBar* scroll = view.verticalScrollBar();
    constexpr int kPages = 50;
    const double scrolling = TimeAndPaint(view, [&] {
        for (int i = 0; i < kPages; ++i) {
            scroll->setValue(scroll->maximum() / kPages * i);
            view.viewport()->repaint();
        }
    });

    // Ctrl+A and 取消勾选 on every row, then Select/DeSelect ticking them again: each one change
    // for the title, the counts and the panes, timed until the events it posted are handled.
    frame.ExecuteCommand(ID_VIEW_ALL_SUBS);
    view.selectAll();
    auto tickAll = [&](unsigned command) {
        return TimeAndPaint(view, [&] {
            frame.ExecuteCommand(command);
            QCoreApplication::processEvents();
        });
    };
    const double untickAll = tickAll(ID_UNTICK_ROWS);
    const int unticked = count - app.Document().CountTicked();
    const double tickAgain = tickAll(ID_SELECT_DESELECT);
    app.Document().RunQuery(QueryCondition::Contains, u"hello", false);
    const double keepShown = tickAll(ID_TICK_ONLY_SHOWN);

    // The comment library's own read of the file, for comparison with Open (after the
    // peak memory was taken, with the traces off as the program has them).
    QElapsedTimer libraryClock;
    libraryClock.start();
    {
        SplicerCommentFile read;
        SplicerReadResult result;
        ReadCommentFile(ToCString(file), read, result);
    }
    const double libraryRead = libraryClock.nsecsElapsed() / 1e6;

    std::printf("comments                         %d\n", count);
    std::printf(
        "open to first rows painted       %.0f ms (%.2fx the library's read, target <= 1.2x)\n",
        open, open / libraryRead);
    std::printf("  the library's read alone       %.0f ms\n", libraryRead);
    std::printf("  the list's rebuild and paint   %.0f ms\n", rebuild);
    std::printf("query re-list (%zu kept)     %.0f ms\n", kept, query);
    std::printf("view all subs re-list            %.0f ms\n", viewAll);
    std::printf("sort by play time re-list        %.0f ms\n", sort);
    std::printf("undo re-list                     %.0f ms\n", undo);
    std::printf("scroll and paint one page        %.2f ms\n", scrolling / kPages);
    std::printf("untick all %d selected rows  %.0f ms (target <= 500 ms)\n", unticked, untickAll);
    std::printf("tick them again (Select/DeSelect) %.0f ms (target <= 500 ms)\n", tickAgain);
    std::printf("只保留显示的弹幕 after a query   %.0f ms\n", keepShown);
    std::printf("peak memory per comment          %.0f bytes\n",
                (peak - baseline) * 1024.0 / count);
    std::printf(
        "peak memory of the open          %.0f MB, %.2fx the file's %.0f MB (target <= 2.5x)\n",
        (peak - baseline) / 1024.0, (peak - baseline) / 1024.0 / fileMegabytes, fileMegabytes);
    std::printf("  whole process at its peak      %.0f MB, %.2fx the file\n", peak / 1024.0,
                peak / 1024.0 / fileMegabytes);
    std::printf("load average at end: %s\n", LoadAverage().c_str());
    app.Document().SetModifiedFlag(false);
    return 0;
}
