// Progress of a read: both readers tell how far they got in bytes of the file's size, at the
// start, every few MB and at the end, and keep the caller's callback in the result.
#include <sys/stat.h>

#include "tests/platform/TempFolder.h"
#include "tests/splicer/SplicerTestSupport.h"

namespace {

class ReadProgressTest : public SplicerTest {
protected:
    TempFolder m_folder;
};

struct Report {
    std::uint64_t bytesRead;
    std::uint64_t fileSize;
};

void Record(void* context, std::uint64_t bytesRead, std::uint64_t fileSize) {
    static_cast<std::vector<Report>*>(context)->push_back({bytesRead, fileSize});
}

// A file of count comments in the site format or Niconico's, a few hundred bytes each.
std::string ManyComments(bool niconico, int count) {
    const std::string text(200, 'w');
    std::string file = niconico ? "<packet>\n" : "<information>\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (niconico)
            file +=
                "<chat vpos=\"" + n + "\" date=\"" + n + "\" mail=\"184\">" + text + "</chat>\n";
        else
            file += "<data><playTime>" + n + "</playTime><message fontsize=\"25\" color=\"1\" " +
                    "mode=\"1\">" + text + "</message><times>" + n + "</times></data>\n";
    }
    return file + (niconico ? "</packet>\n" : "</information>\n");
}

// Reads path with the reader of the format, recording every report; the number of records.
size_t ReadWithReports(bool niconico, const std::string& path, std::vector<Report>& reports) {
    SplicerReadResult result;
    result.progress = Record;
    result.progressContext = &reports;
    size_t records = 0;
    if (niconico) {
        CNicoSplicer nico;
        EXPECT_EQ(nico.OpenSourceXml(CString::FromUtf8(path), result), 0);
        records = nico.m_SourceSubs.size();
    } else {
        CSplicer splicer;
        EXPECT_EQ(splicer.OpenSourceXml(CString::FromUtf8(path), result), 0);
        records = splicer.m_SourceSubs.size();
    }
    EXPECT_EQ(result.progress, &Record);
    EXPECT_EQ(result.progressContext, &reports);
    return records;
}

TEST_F(ReadProgressTest, ReportsBytesOfTheFileSizeEveryFewMegabytes) {
    struct Case {
        const char* name;
        bool niconico;
        int comments;
        size_t fewestReports;  // the start, the end, and one per 4 MB between
    } const cases[] = {
        {"site, 12 MB", false, 40000, 4},
        {"Niconico, 12 MB", true, 45000, 4},
        {"site, small", false, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.File("comments.xml");
        WriteBytes(path, ManyComments(c.niconico, c.comments));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        const auto size = static_cast<std::uint64_t>(info.st_size);

        std::vector<Report> reports;
        EXPECT_EQ(ReadWithReports(c.niconico, path, reports), static_cast<size_t>(c.comments));

        ASSERT_GE(reports.size(), c.fewestReports);
        EXPECT_EQ(reports.front().bytesRead, 0u);
        EXPECT_EQ(reports.back().bytesRead, size);
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].fileSize, size);
            if (i == 0 || i + 1 == reports.size()) continue;
            // Between the start and the end, no report comes sooner than a few MB on.
            EXPECT_GE(reports[i].bytesRead - reports[i - 1].bytesRead, 1u << 20) << i;
            EXPECT_LT(reports[i].bytesRead, size);
        }
    }
}

TEST_F(ReadProgressTest, FileThatCannotBeOpenedReportsNothing) {
    std::vector<Report> reports;
    SplicerReadResult result;
    result.progress = Record;
    result.progressContext = &reports;
    CSplicer splicer;
    EXPECT_EQ(splicer.OpenSourceXml(CString::FromUtf8(m_folder.File("missing.xml")), result), -1);
    EXPECT_TRUE(result.notOpened);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
