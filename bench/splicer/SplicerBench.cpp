// SPDX-License-Identifier: MIT
// Generates site-format, compact and Niconico comment files of the given sizes in a temporary
// folder (the site and compact files hold the same comments) and prints how long the library
// takes to load, write and merge them, traces off, with the machine's load average. Expat
// alone, parsing the same files with empty handlers, is the floor a load is measured against.
#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../ExpatBaseline.h"
#include "../ProcessTime.h"
#include "splicer/Splicer.h"

namespace {

constexpr int kRepeats = 3;

// Texts as viewers write them: Chinese and Japanese, ASCII, laughter, a few characters that
// need entities.
const char* const kMessages[] = {
    "前方高能预警",
    "弾幕すごい、全部読めない",
    "哈哈哈哈哈哈哈哈",
    "wwwwwwwwww",
    "nice play!",
    "this part always gets me",
    "卧槽这是什么神操作",
    "空耳：我的脑袋里面全是水",
    "1 < 2 && \"quoted\" text",
    "BGM是什么？求告知",
    "いいぞもっとやれ",
    "<3 <3 <3",
    "第一次看到这里的举手",
    "ここ好き",
    "AT&T is not a sponsor",
    "泪目了……",
};
constexpr size_t kMessageCount = sizeof kMessages / sizeof kMessages[0];
const char* const kMails[] = {"184", "184 ue red big", "shita small", "naka white2", "184 blue",
                              "ue",  "iPhone 184",     "cyan big"};

Took Time(const std::function<void()>& work) {
    const double cpu = CpuNow();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), CpuNow() - cpu};
}

// The best of kRepeats runs, each figure on its own; run returns the times of the part it
// measures.
Took Best(const std::function<Took()>& run) {
    Took best{1e300, 1e300};
    for (int i = 0; i < kRepeats; ++i) {
        const Took took = run();
        best.wall = std::min(best.wall, took.wall);
        best.cpu = std::min(best.cpu, took.cpu);
    }
    return best;
}

Took Seconds(const std::function<void()>& work) {
    return Best([&] { return Time(work); });
}

double FileMegabytes(const std::string& path) {
    return static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

ZobexSubEx SiteComment(size_t i) {
    ZobexSubEx sub;
    sub.playTime = CString::FromUtf8(std::to_string(i % 1800) + "." + std::to_string(i % 100));
    sub.message = CString::FromUtf8(kMessages[i % kMessageCount]);
    sub.isCData = i % 20 == 0;
    sub.style.fontsize = i % 7 == 0 ? u"18" : u"25";
    sub.style.color = i % 5 == 0 ? u"16711680" : u"16777215";
    sub.style.mode = i % 9 == 0 ? u"5" : u"1";
    sub.times = CString::FromUtf8(std::to_string(1367400000 + i * 37));
    return sub;
}

// Pool 0 (one in fifty a subtitle), an eight-digit poster hash and the comment's id.
CompactExtra Extra(size_t i) {
    char rest[64];
    std::snprintf(rest, sizeof rest, ",%d,%08zx,%zu", i % 50 == 0 ? 1 : 0,
                  (i * 2654435761u) & 0xFFFFFFFFu, 42759017 + i);
    return CompactExtra{CString::FromUtf8(rest)};
}

std::string Escaped(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
            case '<':
                out += "&lt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += *p;
        }
    }
    return out;
}

void WriteNicoFile(const std::string& path, size_t count) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><packet><thread resultcode=\"0\" "
           "thread=\"1302222473\" last_res=\""
        << count << "\" ticket=\"0x49eb1600\" revision=\"1\" server_time=\"1333155993\"/>\n";
    for (size_t i = 0; i < count; ++i) {
        out << "<chat thread=\"1302222473\" no=\"" << i + 1 << "\" vpos=\"" << (i * 13) % 180000
            << "\" date=\"" << 1302222847 + i * 11 << "\" mail=\"" << kMails[i % 8]
            << "\" user_id=\"NlG34fsqHCDk3fY82IRXNthPj64\" premium=\"1\" anonymity=\"1\">"
            << Escaped(kMessages[i % kMessageCount]) << "</chat>\n";
    }
    out << "</packet>";
}

// One line of figures; floor, when given, is what expat alone took on the same file.
void Row(const char* what, size_t count, Took took, double megabytes, const Took* floor) {
    std::printf("%-26s %8zu %8.3f %8.3f %8.1f", what, count, took.wall, took.cpu,
                megabytes / took.wall);
    if (floor) std::printf("   %5.2fx %5.2fx", took.wall / floor->wall, took.cpu / floor->cpu);
    std::printf("\n");
}

// Loads path with a fresh object; only the call is timed, not the object's destruction.
template <class Splicer>
Took Load(const std::string& path, size_t expected) {
    return Best([&] {
        Splicer splicer;
        const Took took = Time([&] { splicer.OpenSourceXml(CString::FromUtf8(path)); });
        if (splicer.m_SourceSubs.size() != expected)
            std::printf("loading %s gave %zu comments\n", path.c_str(),
                        splicer.m_SourceSubs.size());
        return took;
    });
}

void MeasureFiles(const std::string& folder, size_t count) {
    const std::string site = folder + "/site_" + std::to_string(count) + ".xml";
    const std::string nico = folder + "/nico_" + std::to_string(count) + ".xml";
    const std::string compact = folder + "/compact_" + std::to_string(count) + ".xml";

    CSplicer writer;
    writer.m_SourceSubs.reserve(count);
    for (size_t i = 0; i < count; ++i) writer.InsertSub(SiteComment(i));
    int failed = 0;
    const Took write = Seconds([&] { failed |= writer.WriteToFile(CString::FromUtf8(site)); });
    if (failed != 0) std::printf("WriteToFile failed\n");
    const double siteMb = FileMegabytes(site);
    Row("WriteToFile (site)", count, write, siteMb, nullptr);

    const Took siteFloor = Seconds([&] { ExpatParse(site); });
    Row("expat alone (site)", count, siteFloor, siteMb, nullptr);
    const Took siteLoad = Load<CSplicer>(site, count);
    Row("OpenSourceXml (site)", count, siteLoad, siteMb, &siteFloor);

    // The same comments in the compact format, each with a pool, a poster hash and an id.
    CCompactSplicer compactWriter;
    compactWriter.m_Heads = {{u"chatserver", u"chat.example.com"}, {u"chatid", u"1176840"}};
    for (size_t i = 0; i < count; ++i) compactWriter.InsertSub(writer.m_SourceSubs[i], Extra(i));
    const Took compactWrite =
        Seconds([&] { failed |= compactWriter.WriteToFile(CString::FromUtf8(compact)); });
    if (failed != 0) std::printf("WriteToFile failed\n");
    const double compactMb = FileMegabytes(compact);
    Row("WriteToFile (compact)", count, compactWrite, compactMb, nullptr);
    const Took compactFloor = Seconds([&] { ExpatParse(compact); });
    Row("expat alone (compact)", count, compactFloor, compactMb, nullptr);
    const Took compactLoad = Load<CCompactSplicer>(compact, count);
    Row("OpenSourceXml (compact)", count, compactLoad, compactMb, &compactFloor);
    std::printf("%-26s %8zu %7.2fx %7.2fx   compact / site, same comments\n",
                "compact vs site load", count, compactLoad.wall / siteLoad.wall,
                compactLoad.cpu / siteLoad.cpu);
    std::filesystem::remove(compact);

    WriteNicoFile(nico, count);
    const double nicoMb = FileMegabytes(nico);
    const Took nicoFloor = Seconds([&] { ExpatParse(nico); });
    Row("expat alone (Niconico)", count, nicoFloor, nicoMb, nullptr);
    Row("OpenSourceXml (Niconico)", count, Load<CNicoSplicer>(nico, count), nicoMb, &nicoFloor);
    std::filesystem::remove(site);
    std::filesystem::remove(nico);
}

// Two sets of count records each, half of the added ones equal to working-set records.
void MeasureMerge(size_t count) {
    CSplicer base;
    base.m_SourceSubs.reserve(count);
    base.m_AddSubs.reserve(count);
    for (size_t i = 0; i < count; ++i) base.m_SourceSubs.push_back(SiteComment(i));
    for (size_t i = 0; i < count; ++i) {
        // i -> i * 7919 mod count visits every working-set record at most once.
        base.m_AddSubs.push_back(i % 2 == 0 ? base.m_SourceSubs[(i * 7919) % count]
                                            : SiteComment(count + i));
    }
    size_t merged = 0;
    const Took took = Best([&] {
        CSplicer splicer = base;
        const Took once = Time([&] { splicer.Merge(); });
        merged = splicer.m_SourceSubs.size();
        return once;
    });
    std::printf("%-26s %8zu %8.3f %8.3f   %zu + %zu -> %zu records\n", "Merge", count, took.wall,
                took.cpu, count, count, merged);
}

// count identical records merged with count more copies of them and one other record: each
// search must stop at the first copy.
void MeasureIdenticalMerge(size_t count) {
    CSplicer base;
    base.m_SourceSubs.assign(count, SiteComment(0));
    base.m_AddSubs.assign(count, SiteComment(0));
    base.m_AddSubs.push_back(SiteComment(1));
    size_t merged = 0;
    const Took took = Best([&] {
        CSplicer splicer = base;
        const Took once = Time([&] { splicer.Merge(); });
        merged = splicer.m_SourceSubs.size();
        return once;
    });
    std::printf("%-26s %8zu %8.3f %8.3f   %zu + %zu identical -> %zu records\n", "Merge, identical",
                count, took.wall, took.cpu, count, count + 1, merged);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::strtoull(argv[i], nullptr, 10));
    if (counts.empty()) counts = {100000, 1000000};

    SetTraceEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "splicer_bench.XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::perror("cannot create a temporary folder");
        return 1;
    }
    double load[3] = {};
    if (::getloadavg(load, 3) == 3)
        std::printf("load average at start: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::printf("best of %d runs; seconds of wall-clock and of process CPU time\n", kRepeats);
    std::printf("%-26s %8s %8s %8s %8s   %s\n", "operation", "comments", "wall s", "cpu s", "MB/s",
                "vs expat (wall, cpu)");
    for (size_t count : counts) MeasureFiles(folder, count);
    MeasureMerge(counts.back());
    for (size_t count : counts) MeasureIdenticalMerge(count);
    if (::getloadavg(load, 3) == 3)
        std::printf("load average at end: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::filesystem::remove_all(folder);
    return 0;
}
