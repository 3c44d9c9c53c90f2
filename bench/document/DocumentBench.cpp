// SPDX-License-Identifier: MIT
// Times the document's operations on a generated comment file and prints each figure beside
// its target. Usage: document_bench [comments] (default 1000000).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "document/SiftwellDoc.h"

namespace {

// A window that answers the query toolbar and the time-shift dialog, and shows nothing.
class BenchWindow : public DocWindow {
public:
    int condition = 0;
    CString value;
    double offset = 0;

    int MessageBox(const CString&, const CString&, unsigned) override { return IDCANCEL; }
    bool RunOpenDialog(const CString&, const CString&, CString&) override { return false; }
    bool RunSaveDialog(const CString&, const CString&, CString&, int&) override { return false; }
    bool GetQueryCondition(int& index) override {
        index = condition;
        return true;
    }
    bool GetQueryValue(CString& text) override {
        text = value;
        return true;
    }
    void SetCaptionBarText(const CString&) override {}
    void SetMainWindowCaption(const CString&) override {}
    bool RunTimeShiftDialog(double& d) override {
        d = offset;
        return true;
    }
    bool ShowProgress(const CString&, long long, long long) override { return true; }
};

// Seconds taken by f.
template <class F>
double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// n comments with play times 0..3600 s (many ties), texts of 4 to 24 characters drawn from a
// small alphabet of Latin letters and ideographs, and the usual colours, sizes and modes.
std::vector<ZobexSubEx> MakeComments(int n) {
    static const char16_t alphabet[] = u"abcdefghijklmnopqrstuvwxyz 你好世界弹幕哈草前方高能";
    static const char16_t* const colors[] = {u"16777215", u"16711680", u"255", u"65280"};
    static const char16_t* const modes[] = {u"1", u"4", u"5"};
    std::mt19937 random(42);
    std::vector<ZobexSubEx> subs(n);
    for (int i = 0; i < n; ++i) {
        ZobexSubEx& sub = subs[i];
        sub.playTime.Format(u"%.1f", (random() % 36000) / 10.0);
        const int length = 4 + random() % 21;
        for (int k = 0; k < length; ++k)
            sub.message += alphabet[random() % (std::size(alphabet) - 1)];
        sub.style.color = colors[random() % 4];
        sub.style.fontsize = random() % 5 == 0 ? u"18" : u"25";
        sub.style.mode = modes[random() % 3];
        sub.times.Format(u"2013-05-%02i %02i:%02i:%02i", 1 + i % 28, i % 24, i % 60, (i / 7) % 60);
    }
    return subs;
}

void Row(const char* what, double seconds, const char* target) {
    std::printf("%-40s %9.4f s   %s\n", what, seconds, target);
}

void Ratio(const char* what, double ours, double library) {
    char target[64];
    std::snprintf(target, sizeof target, "%.2fx the library (target <= 1.5x)", ours / library);
    Row(what, ours, target);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // Loads and saves run this many times each, taking turns with the library's, and the best
    // time of each counts: the machine is shared, and a disk flush can stall any one run.
    const int rounds = 5;
    SetTraceEnabled(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("document_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const CString source = CString::FromUtf8((dir / "source.xml").string());
    const CString target = CString::FromUtf8((dir / "target.xml").string());
    std::printf("document_bench: %d comments, best of %d for loads and saves\n", n, rounds);

    BenchWindow window;
    CSiftwellDoc doc;
    doc.SetWindow(&window);
    doc.m_strOpenPath = source;

    // The library's own load and write of the same file and records are the yardsticks.
    {
        CSplicer splicer;
        splicer.m_SourceSubs = MakeComments(n);
        splicer.WriteToFile(source);
    }
    double libraryLoad = 1e9, load = 1e9;
    for (int round = 0; round < rounds; ++round) {
        {
            CSplicer splicer;
            libraryLoad = std::min(libraryLoad, Time([&] { splicer.OpenSourceXml(source); }));
        }
        int loaded = 0;
        load = std::min(load, Time([&] { loaded = doc.LoadSubs(); }));
        if (loaded != n) {
            std::fprintf(stderr, "document loaded %d comments\n", loaded);
            return 1;
        }
    }
    Row("library OpenSourceXml", libraryLoad, "");
    Ratio("LoadSubs (site format)", load, libraryLoad);

    window.condition = 0;
    window.value = u"你好 草a";
    const double query = Time([&] { doc.OnQuery(); });
    char note[80];
    std::snprintf(note, sizeof note, "target < 0.5 s (%zu kept)", doc.m_Results.size());
    Row("Query, condition 0, two words", query, note);

    doc.OnViewAllSubs();
    const double sort = Time([&] { doc.SortResults(1); });
    Row("SortResults by column 1", sort, "target < 1 s");
    const double sortText = Time([&] { doc.SortResults(2); });
    Row("SortResults by column 2", sortText, "");

    // History now: load, full list, query result, full list (position 3).
    for (const char* step : {"Undo", "Undo", "Redo", "Redo"}) {
        const bool undo = step[0] == 'U';
        const double seconds = Time([&] { undo ? doc.OnEditUndo() : doc.OnEditRedo(); });
        std::snprintf(note, sizeof note, "%s to an entry of %zu", step, doc.m_Results.size());
        Row(note, seconds, "proportional to the entry");
    }

    window.offset = 1.25;
    const double shift = Time([&] { doc.OnShiftSubs(); });
    Row("OnShiftSubs", shift, "target < 1 s");

    // The library writes the records the document holds, taking turns with the document.
    CSplicer library;
    library.m_SourceSubs.assign(doc.m_AllSubs.begin(), doc.m_AllSubs.end());
    double libraryWrite = 1e9, write = 1e9, writeSome = 1e9;
    for (int round = 0; round < rounds; ++round) {
        libraryWrite = std::min(libraryWrite, Time([&] { library.WriteToFile(source); }));
        write = std::min(write, Time([&] { doc.WriteCheckedSubs(target); }));
    }
    for (int i = 0; i < n; i += 10) doc.SetTicked(i, 0);
    for (int round = 0; round < rounds; ++round)
        writeSome = std::min(writeSome, Time([&] { doc.WriteCheckedSubs(target); }));
    Row("library WriteToFile", libraryWrite, "");
    Ratio("WriteCheckedSubs (all ticked)", write, libraryWrite);
    Ratio("WriteCheckedSubs (90% ticked)", writeSome, libraryWrite);

    std::filesystem::remove_all(dir);
    return 0;
}
