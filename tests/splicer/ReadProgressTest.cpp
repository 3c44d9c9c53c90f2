// SPDX-License-Identifier: MIT
// Progress of a read: the readers tell how far they got in bytes of the file's size, at the
// start, every megabyte or so and at the end, and stop when the callback asks them to.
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

bool Record(void* context, std::uint64_t bytesRead, std::uint64_t fileSize) {
    static_cast<std::vector<Report>*>(context)->push_back({bytesRead, fileSize});
    return true;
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
    SplicerReadOptions options;
    options.progress = Record;
    options.progressContext = &reports;
    size_t records = 0;
    if (niconico) {
        CNicoSplicer nico;
        EXPECT_EQ(nico.OpenSourceXml(CString::FromUtf8(path), result, options), 0);
        records = nico.m_SourceSubs.size();
    } else {
        CSplicer splicer;
        EXPECT_EQ(splicer.OpenSourceXml(CString::FromUtf8(path), result, options), 0);
        records = splicer.m_SourceSubs.size();
    }
    EXPECT_EQ(result.status, 0);
    return records;
}

TEST_F(ReadProgressTest, ReportsBytesOfTheFileSizeEveryFewMegabytes) {
    struct Case {
        const char* name;
        bool niconico;
        int comments;
        size_t fewestReports;  // the start, the end, and one per 1 to 4 MB between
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
    SplicerReadOptions options;
    options.progress = Record;
    options.progressContext = &reports;
    CSplicer splicer;
    EXPECT_EQ(
        splicer.OpenSourceXml(CString::FromUtf8(m_folder.File("missing.xml")), result, options),
        -1);
    EXPECT_TRUE(result.notOpened);
    EXPECT_TRUE(reports.empty());
}

// A callback that answers false after a number of reports: the read ends at that report.
struct Stopper {
    int reportsToAccept;
    std::vector<Report> reports;

    static bool Answer(void* context, std::uint64_t bytesRead, std::uint64_t fileSize) {
        auto* self = static_cast<Stopper*>(context);
        self->reports.push_back({bytesRead, fileSize});
        return static_cast<int>(self->reports.size()) <= self->reportsToAccept;
    }
};

// Every reader, and the one-pass reading of any format, stops at the report that asks it to:
// no further report, status SPLICER_E_CANCELLED, the records before it kept.
TEST_F(ReadProgressTest, CallbackThatAnswersFalseStopsTheRead) {
    enum Reader { Site, Niconico, AnyFormat };
    struct Case {
        const char* name;
        Reader reader;
        int reportsToAccept;
    } const cases[] = {
        {"site, at the start", Site, 0},
        {"site, after a megabyte", Site, 1},
        {"Niconico, after two", Niconico, 2},
        {"any format, at the start", AnyFormat, 0},
        {"any format, after a megabyte", AnyFormat, 1},
    };
    const int comments = 40000;  // some 12 MB
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.File("comments.xml");
        WriteBytes(path, ManyComments(c.reader == Niconico, comments));
        Stopper stopper{c.reportsToAccept, {}};
        SplicerReadOptions options;
        options.progress = Stopper::Answer;
        options.progressContext = &stopper;
        SplicerReadResult result;
        long status = 0;
        size_t records = 0;
        const CString name = CString::FromUtf8(path);
        if (c.reader == Site) {
            CSplicer splicer;
            status = splicer.OpenSourceXml(name, result, options);
            records = splicer.m_SourceSubs.size();
        } else if (c.reader == Niconico) {
            CNicoSplicer nico;
            status = nico.OpenSourceXml(name, result, options);
            records = nico.m_SourceSubs.size();
        } else {
            SplicerCommentFile file;
            status = ReadCommentFile(name, file, result, options);
            records = file.subs.size();
        }
        EXPECT_EQ(status, -1);
        EXPECT_EQ(result.status, SPLICER_E_CANCELLED);
        EXPECT_FALSE(result.notOpened);
        ASSERT_EQ(stopper.reports.size(), static_cast<size_t>(c.reportsToAccept + 1));
        const std::uint64_t stoppedAt = stopper.reports.back().bytesRead;
        EXPECT_LT(stoppedAt, stopper.reports.back().fileSize);
        // The records kept are those read before the stop.
        if (c.reportsToAccept == 0) {
            EXPECT_EQ(records, 0u);
        } else {
            EXPECT_GT(records, 0u);
        }
        EXPECT_LT(records, static_cast<size_t>(comments));
        EXPECT_LE(records * 200, stoppedAt);  // each holds a text of 200 bytes
    }
}

}  // namespace
