// The one-pass pipeline writes the bytes the document saves after Open (and a time shift) on
// every fixture of the project and every shared real file, in each save format; the files that
// one pass cannot handle say so.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DocumentTest.h"
#include "document/PipelineComparison.h"

namespace {

namespace fs = std::filesystem;

// Every file of the folders that hold comment files of any shape: good, broken, empty,
// in other encodings, of no comment format.
std::vector<std::string> CommentFiles() {
    const std::string data = TEST_DATA_DIR;
    const std::string fuzz = std::string(TEST_DATA_DIR) + "/../../fuzz/corpus";
    const std::vector<std::string> folders = {
        data + "/document",    data + "/splicer",        data + "/tools", fuzz + "/site_reader",
        fuzz + "/nico_reader", fuzz + "/compact_reader", REAL_DATA_DIR};
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".xml" || extension == ".txt"))
                files.push_back(entry.path().string());
        }
    }
    return files;
}

struct Way {
    const char* name;
    std::optional<double> shift;
    SplicerFormat saveFormat;
};

const Way kWays[] = {
    {"convert", std::nullopt, SplicerFormat::Unknown},
    {"convert to site", std::nullopt, SplicerFormat::Site},
    {"convert to compact", std::nullopt, SplicerFormat::Compact},
    {"shift 1.5", 1.5, SplicerFormat::Unknown},
    {"shift -2 to compact", -2.0, SplicerFormat::Compact},
};

}  // namespace

using PipelineTest = DocumentTest;

TEST_F(PipelineTest, WritesWhatTheDocumentSavesOnEveryFixture) {
    const std::vector<std::string> files = CommentFiles();
    ASSERT_GT(files.size(), 50u);
    size_t written = 0;
    for (const std::string& file : files) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(file + ", " + way.name);
            const PipelineComparison c =
                ComparePipeline(file, m_dir.string(), way.shift, way.saveFormat);
            if (c.needsWholeFile) continue;
            EXPECT_EQ(c.pipelineWrote, c.documentWrote);
            EXPECT_EQ(c.pipeline, c.document);
            written += c.documentWrote;
        }
    }
    // Most files are usable: the comparison covers written files, not only refusals.
    EXPECT_GT(written, files.size());
}

// A comment format that takes over after another gave comments, and a compact head after a
// comment (Save writes every head first), cannot be written in one pass.
TEST_F(PipelineTest, FilesThatNeedTheWholeLoadSaySo) {
    const char* const fixtures[] = {"chats_then_site_data.xml", "compact_head_after_comment.xml"};
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        const PipelineComparison c =
            ComparePipeline(std::string(TEST_DATA_DIR) + "/tools/" + fixture, m_dir.string(),
                            std::nullopt, SplicerFormat::Unknown);
        EXPECT_TRUE(c.needsWholeFile);
        EXPECT_FALSE(c.pipelineWrote);
        EXPECT_TRUE(c.documentWrote);
    }
}
