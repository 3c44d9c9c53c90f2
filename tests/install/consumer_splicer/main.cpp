// SPDX-License-Identifier: MIT
// Uses every operation of the installed comment file library: writes two site-format files,
// merges them, writes and reads the result, reads a Niconico file and a missing file, writes
// and reads a compact file.
#include <splicer/Splicer.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

int g_failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++g_failures;
    }
}

ZobexSubEx Comment(const char* playTime, const char* message, int isCData = 0) {
    ZobexSubEx sub;
    sub.playTime = CString::FromUtf8(playTime);
    sub.message = CString::FromUtf8(message);
    sub.isCData = isCData;
    sub.style.fontsize = u"25";
    sub.style.color = u"16777215";
    sub.style.mode = u"1";
    sub.times = u"1367400000";
    return sub;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: consumer SCRATCH_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const CString first = CString::FromUtf8(folder + "/first.xml");
    const CString second = CString::FromUtf8(folder + "/second.xml");
    const CString merged = CString::FromUtf8(folder + "/merged.xml");

    // The traces are on by default; the caller checks this one line of them.
    CSplicer failed;
    failed.m_SourceSubs.push_back(ZobexSubEx{});
    Check(failed.OpenSourceXml(CString::FromUtf8(folder + "/missing.xml")) == -1,
          "a missing file fails");
    Check(failed.m_SourceSubs.empty(), "a failed read leaves the set empty");

    SetTraceEnabled(false);
    {
        CSplicer writer;
        writer.InsertSub(Comment("1.5", "弾幕 <one> & \"two\""));
        writer.InsertSub(Comment("2", "<b>cdata</b>", 1));
        Check(writer.WriteToFile(first) == 0, "write the first file");
        CSplicer copy(writer);
        copy.InsertSub(Comment("3", "third"));
        Check(writer.m_SourceSubs.size() == 2, "a copy is independent");
        Check(copy.WriteToFile(second) == 0, "write the second file");
    }

    CSplicer splicer;
    Check(splicer.OpenSourceXml(first) == 0, "read the first file");
    Check(splicer.OpenAddXml(second) == 0, "read the second file");
    if (splicer.m_SourceSubs.size() != 2 || splicer.m_AddSubs.size() != 3) {
        std::printf("FAILED: counts read\n");
        return 1;
    }
    Check(splicer.m_SourceSubs[0].message == CString(u"弾幕 <one> & \"two\""), "text read");
    Check(splicer.m_SourceSubs[1].isCData == 1, "CDATA flag read");
    Check(splicer.Merge() == 0, "merge");
    Check(splicer.m_SourceSubs.size() == 3, "merge appends the one new comment");
    Check(splicer.WriteToFile(merged) == 0, "write the merged file");

    CSplicer assigned;
    assigned = splicer;
    SplicerReadResult result;
    Check(assigned.OpenSourceXml(merged, result) == 0 && result.status == 0, "read back");
    Check(assigned.m_SourceSubs.size() == 3 && assigned.m_SourceSubs[2] == Comment("3", "third"),
          "merged file holds the three comments in order");

    const std::string nicoPath = folder + "/nico.xml";
    std::ofstream(nicoPath) << "<packet><chat vpos=\"1250\" date=\"1300000000\" "
                               "mail=\"184 ue red big\">コメント</chat></packet>";
    CNicoSplicer nico;
    Check(nico.OpenSourceXml(CString::FromUtf8(nicoPath)) == 0, "read a Niconico file");
    Check(nico.m_SourceSubs.size() == 1, "one Niconico comment");
    if (nico.m_SourceSubs.size() == 1) {
        const ZobexSubEx& sub = nico.m_SourceSubs[0];
        Check(sub.playTime == CString(u"1250") && sub.style.mode == CString(u"5") &&
                  sub.style.color == CString(u"0xFF0000") && sub.style.fontsize == CString(u"3"),
              "Niconico commands converted");
    }
    CNicoSplicer nicoCopy(nico);
    Check(nicoCopy.m_SourceSubs.size() == 1, "Niconico copy");

    const CString compactPath = CString::FromUtf8(folder + "/compact.xml");
    {
        CCompactSplicer writer;
        writer.m_Heads.push_back(CompactHead{u"chatid", u"7"});
        writer.InsertSub(Comment("1.5", "first"), CompactExtra{u",0,eff85771,42"});
        writer.InsertSub(Comment("2", "second"));
        Check(writer.WriteToFile(compactPath) == 0, "write a compact file");
    }
    CCompactSplicer compact;
    Check(compact.OpenSourceXml(compactPath) == 0, "read a compact file");
    Check(compact.m_SourceSubs.size() == 2 && compact.m_SourceExtras.size() == 2 &&
              compact.m_Heads.size() == 1,
          "two compact comments and one head element");
    if (compact.m_SourceExtras.size() == 2) {
        Check(compact.m_SourceSubs[0] == Comment("1.5", "first") &&
                  compact.m_SourceExtras[0].rest == CString(u",0,eff85771,42") &&
                  compact.m_SourceExtras[1].rest == CString(u",0,,0"),
              "compact fields read back");
    }

    if (g_failures != 0) return 1;
    std::printf("splicer consumer: all checks passed\n");
    return 0;
}
