// SPDX-License-Identifier: MIT
// The one-pass pipeline writes the bytes the document saves after Open (and a time shift, or
// a chain of query steps) on every fixture of the project and every shared real file, in each
// save format; the files that one pass cannot handle say so.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DocumentTest.h"
#include "document/PipelineComparison.h"
#include "document/RuleFile.h"
#include "tests/RealData.h"

namespace {

namespace fs = std::filesystem;

// Every file of the folders that hold comment files of any shape: good, broken, empty,
// in other encodings, of no comment format.
std::vector<std::string> CommentFiles() {
    const std::string data = TEST_DATA_DIR;
    const std::string fuzz = std::string(TEST_DATA_DIR) + "/../../fuzz/corpus";
    std::vector<std::string> folders = {data + "/document",    data + "/splicer",
                                        data + "/tools",       fuzz + "/site_reader",
                                        fuzz + "/nico_reader", fuzz + "/compact_reader"};
    std::vector<std::string> files;
    if (HaveRealData()) folders.push_back(REAL_DATA_DIR);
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

QueryStep Condition(QueryCondition condition, const char16_t* value) {
    return QueryStep::Condition(condition, value);
}

// The rules of a fixture rule file (conditions, a loose merge, a condition after it).
std::vector<QueryStep> RulesOf(const char* name) {
    std::vector<QueryStep> steps;
    CString message;
    const CString path = CString::FromUtf8(std::string(TEST_DATA_DIR) + "/tools/" + name);
    EXPECT_EQ(ReadRuleFile(path, steps, message), RuleFileStatus::Read) << message.ToUtf8();
    return steps;
}

struct Chain {
    const char* name;
    std::vector<QueryStep> steps;
    SplicerFormat saveFormat;
};

std::vector<Chain> Chains() {
    using C = QueryCondition;
    const auto merge = QueryStep::MergeRepeats;
    return {
        {"contains", {Condition(C::Contains, u"草 w")}, SplicerFormat::Unknown},
        {"not-contains, before",
         {Condition(C::NotContains, u"ｗ w"), Condition(C::EarlierThan, u"30.5")},
         SplicerFormat::Unknown},
        {"regex to compact",
         {Condition(C::MatchesRegex, u"(?i)^[ｗw]{2,}")},
         SplicerFormat::Compact},
        {"not-regex, longer-than",
         {Condition(C::NotMatchesRegex, u"^[wｗWＷ]+$"), Condition(C::LongerThan, u"3")},
         SplicerFormat::Unknown},
        {"color, after, mode to site",
         {Condition(C::ColorIs, u"#FFFFFF"), Condition(C::LaterThan, u"10"),
          Condition(C::ModeIs, u"1")},
         SplicerFormat::Site},
        {"merge 10", {merge(10, false)}, SplicerFormat::Unknown},
        {"merge 0", {merge(0, false)}, SplicerFormat::Unknown},
        {"merge 2.5 loose to compact", {merge(2.5, true)}, SplicerFormat::Compact},
        // A merge sees only what the steps before it kept, and a step after it only what it
        // kept.
        {"after, merge loose, contains",
         {Condition(C::LaterThan, u"1"), merge(10, true), Condition(C::Contains, u"w 草")},
         SplicerFormat::Unknown},
        {"two merges", {merge(10, false), merge(3, true)}, SplicerFormat::Unknown},
        {"contains, merge",
         {Condition(C::Contains, u"草"), merge(10, false)},
         SplicerFormat::Unknown},
        {"rule file", RulesOf("spam_rules.txt"), SplicerFormat::Unknown},
    };
}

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
                ComparePipeline(file, m_dir.string(), way.shift, way.saveFormat, {});
            if (c.needsWholeFile) continue;
            EXPECT_EQ(c.pipelineWrote, c.documentWrote);
            EXPECT_EQ(c.pipeline, c.document);
            written += c.documentWrote;
        }
    }
    // Most files are usable: the comparison covers written files, not only refusals.
    EXPECT_GT(written, files.size());
}

// Every chain narrows some file, and runs in one pass on some file (a merge only runs in one
// pass on files in play-time order), so that each row compares what it claims to.
TEST_F(PipelineTest, FiltersAsTheDocumentDoesOnEveryFixture) {
    const std::vector<std::string> files = CommentFiles();
    std::map<std::pair<std::string, SplicerFormat>, std::string> unfiltered;
    for (const Chain& chain : Chains()) {
        size_t streamed = 0;
        size_t narrowed = 0;
        for (const std::string& file : files) {
            SCOPED_TRACE(file + ", " + chain.name);
            const PipelineComparison c =
                ComparePipeline(file, m_dir.string(), std::nullopt, chain.saveFormat, chain.steps);
            if (c.needsWholeFile) continue;
            EXPECT_EQ(c.pipelineWrote, c.documentWrote);
            EXPECT_EQ(c.pipeline, c.document);
            if (!c.pipelineWrote) continue;
            ++streamed;
            const auto key = std::make_pair(file, chain.saveFormat);
            if (!unfiltered.count(key)) {
                unfiltered[key] =
                    ComparePipeline(file, m_dir.string(), std::nullopt, chain.saveFormat, {})
                        .document;
            }
            narrowed += c.pipeline.size() < unfiltered[key].size();
        }
        EXPECT_GT(streamed, 0u) << chain.name;
        EXPECT_GT(narrowed, 0u) << chain.name;
    }
}

// A merge given a comment earlier in play time than the one before it cannot decide in one
// pass; a comment that an earlier step drops does not count.
TEST_F(PipelineTest, MergesOutOfPlayTimeOrderNeedTheWholeLoad) {
    using C = QueryCondition;
    const struct Case {
        const char* name;
        std::vector<QueryStep> steps;
        bool needsWholeFile;
    } cases[] = {
        {"merge", {QueryStep::MergeRepeats(10, false)}, true},
        {"merge, then contains",
         {QueryStep::MergeRepeats(10, false), Condition(C::Contains, u"草")},
         true},
        {"contains drops the early comment, then merge",
         {Condition(C::Contains, u"草"), QueryStep::MergeRepeats(10, false)},
         false},
        {"conditions alone", {Condition(C::Contains, u"w")}, false},
    };
    const std::string file =
        std::string(TEST_DATA_DIR) + "/tools/repeats_out_of_play_time_order.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PipelineComparison result =
            ComparePipeline(file, m_dir.string(), std::nullopt, SplicerFormat::Unknown, c.steps);
        EXPECT_EQ(result.needsWholeFile, c.needsWholeFile);
        EXPECT_EQ(result.pipelineWrote, !c.needsWholeFile);
        EXPECT_TRUE(result.documentWrote);
        if (!c.needsWholeFile) {
            EXPECT_EQ(result.pipeline, result.document);
        }
    }
}

// A comment format that takes over after another gave comments cannot be written in one
// pass; a compact head after a comment is written where it stands, as Save writes it.
TEST_F(PipelineTest, FilesThatNeedTheWholeLoadSaySo) {
    const struct {
        const char* fixture;
        bool needsWholeFile;
    } cases[] = {{"chats_then_site_data.xml", true}, {"compact_head_after_comment.xml", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fixture);
        const PipelineComparison c =
            ComparePipeline(std::string(TEST_DATA_DIR) + "/tools/" + each.fixture, m_dir.string(),
                            std::nullopt, SplicerFormat::Unknown, {});
        EXPECT_EQ(c.needsWholeFile, each.needsWholeFile);
        EXPECT_EQ(c.pipelineWrote, !each.needsWholeFile);
        EXPECT_TRUE(c.documentWrote);
        if (!each.needsWholeFile) {
            EXPECT_EQ(c.pipeline, c.document);
        }
    }
}
