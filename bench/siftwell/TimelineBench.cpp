// SPDX-License-Identifier: MIT
// timeline_bench FILE: the timeline pane's refresh on a comment file (make one with the
// shared gen_site.py, e.g. 1,000,000 comments): the first count after the load, the refresh
// and repaint after a query, an undo and a time shift, each the median of several runs, with
// the machine's load average. Target: a refresh after a query within 50 ms. Offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/LoadAverage.h"
#include "document/SiftwellDoc.h"
#include "platform/Trace.h"
#include "ui/QtText.h"
#include "ui/TimelinePane.h"

namespace {

constexpr int kRuns = 7;

// Milliseconds of the pane's refresh and repaint, as after any change of the results.
double Refresh(CTimelinePane& pane) {
    QElapsedTimer clock;
    clock.start();
    pane.OnUpdate(nullptr, 0, nullptr);
    pane.repaint();
    return clock.nsecsElapsed() / 1e6;
}

// The median of kRuns runs of prepare (untimed) followed by a timed refresh.
double Median(CTimelinePane& pane, const std::function<void()>& prepare) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        times.push_back(Refresh(pane));
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: timeline_bench FILE\n");
        return 2;
    }
    SetTraceEnabled(false);
    CSiftwellDoc doc;
    CTimelinePane pane(doc);
    pane.resize(1100, 120);
    pane.show();
    QApplication::processEvents();
    if (!doc.OpenDocumentFile(ToCString(QString::fromLocal8Bit(argv[1])))) {
        std::fprintf(stderr, "no comments in %s\n", argv[1]);
        return 1;
    }
    const size_t count = doc.m_AllSubs.size();

    // The load's own refresh read every play time; this one only recounts the results, but
    // its paint is the pane's first and sets up the fonts.
    const double afterLoad = Refresh(pane);
    doc.ShiftSubs(0.5);
    const double afterShift = Refresh(pane);  // reads every play time again

    const double query = Median(pane, [&] {
        doc.OnViewAllSubs();
        doc.RunQuery(QueryCondition::Contains, u"弹幕", true);
    });
    const size_t kept = doc.m_Results.size();
    const double narrow = Median(pane, [&] {
        doc.OnViewAllSubs();
        doc.NarrowToTimeRange(600, 1200);
    });
    const double undo = Median(pane, [&] {
        doc.RunQuery(QueryCondition::LaterThan, u"1800", true);
        doc.OnEditUndo();
    });
    const double resize =
        Median(pane, [&] { pane.resize(pane.width() == 1100 ? 900 : 1100, 120); });

    std::printf("comments                              %zu\n", count);
    std::printf("buckets                               %d of %.2f s\n", pane.Buckets().Count(),
                pane.Buckets().width);
    std::printf("first refresh and paint after load    %.2f ms\n", afterLoad);
    std::printf("refresh after time shift (re-read)    %.2f ms\n", afterShift);
    std::printf("refresh after query (%zu kept)    %.2f ms   target <= 50 ms\n", kept, query);
    std::printf("refresh after range narrowing         %.2f ms   target <= 50 ms\n", narrow);
    std::printf("refresh after undo (all results)      %.2f ms   target <= 50 ms\n", undo);
    std::printf("refresh after resize (recount all)    %.2f ms\n", resize);
    std::printf("load average                          %s\n", LoadAverage().c_str());
    return 0;
}
