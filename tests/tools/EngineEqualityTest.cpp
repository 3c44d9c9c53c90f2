// SPDX-License-Identifier: MIT
// filter and shift write the same bytes as the comment document does when the desktop
// program's user takes the same steps: open, Continue Query for each condition, merging of
// repeated comments or a rule file applied (or a time shift), untick what the list no longer
// shows, save (in the format a Save As type chose).
#include "ToolTest.h"
#include "document/SiftwellDoc.h"
#include "tests/RealData.h"

namespace {

// The query toolbar as the user sets it, and the choices of the merging and open dialogs.
class ToolbarWindow : public DocWindow {
public:
    int condition = 0;
    CString value;
    double seconds = 0;
    bool loose = false;
    CString openPath;

    int MessageBox(const CString&, const CString&, unsigned) override { return IDCANCEL; }
    bool RunOpenDialog(const CString&, const CString&, CString& path) override {
        path = openPath;
        return true;
    }
    bool RunMergeRepeatsDialog(double& s, bool& l) override {
        s = seconds;
        l = loose;
        return true;
    }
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
    bool RunTimeShiftDialog(double&) override { return false; }
    bool ShowProgress(const CString&, long long, long long) override { return true; }
};

// A step as the desktop program's user takes it: a condition and a value on the toolbar and
// Continue Query; Edit > 合并重复弹幕… with its choices; Edit > 应用规则文件… with a file.
struct Step {
    enum How { Toolbar, Merge, Rules } how = Toolbar;
    int condition = 0;
    const char16_t* value = nullptr;
    double seconds = 0;
    bool loose = false;
    const char* rules = nullptr;  // expanded like the arguments

    Step(int c, const char16_t* v) : condition(c), value(v) {}
    Step(double s, bool l) : how(Merge), seconds(s), loose(l) {}
    explicit Step(const char* file) : how(Rules), rules(file) {}

    // Takes the step on doc through window.
    void TakeOn(CSiftwellDoc& doc, ToolbarWindow& window, const std::string& rulesPath) const {
        switch (how) {
            case Toolbar:
                window.condition = condition;
                window.value = value;
                doc.ApplyQuery();
                break;
            case Merge:
                window.seconds = seconds;
                window.loose = loose;
                doc.OnMergeRepeats();
                break;
            case Rules:
                window.openPath = CString::FromUtf8(rulesPath);
                doc.OnApplyRuleFile();
                break;
        }
    }
};

struct FilterCase {
    const char* input;
    std::vector<std::string> options;
    std::vector<Step> steps;  // the same conditions, as the toolbar's condition and value
    // The format chosen in the save dialog for --format; Unknown: the document's own.
    SplicerFormat saveAs = SplicerFormat::Unknown;
};

const FilterCase kFilterCases[] = {
    {"{real}/nico_sm60_commands.xml",
     {"--color", "FFFFFF", "--after", "10"},
     {{3, u"FFFFFF"}, {5, u"10"}}},
    {"{real}/nico_sm14097905_threads.xml",
     {"--not-contains", "ｗ w", "--before", "30.5"},
     {{1, u"ｗ w"}, {4, u"30.5"}}},
    {"{real}/nico_owner_thread.xml",
     {"--mode", "3", "--contains", "/ @"},
     {{2, u"3"}, {0, u"/ @"}}},
    {"{data}/site_five.xml",
     {"--contains", "你好　world", "--mode=5"},
     {{0, u"你好　world"}, {2, u"5"}}},
    {"{data}/compact_four.xml", {"--not-contains", "red"}, {{1, u"red"}}},
    {"{data}/compact_four.xml",
     {"--format", "site", "--after", "15"},
     {{5, u"15"}},
     SplicerFormat::Site},
    {"{data}/site_five.xml",
     {"--mode", "1", "--format=compact"},
     {{2, u"1"}},
     SplicerFormat::Compact},
    {"{real}/nico_sm60_commands.xml",
     {"--format", "compact", "--color", "FFFFFF"},
     {{3, u"FFFFFF"}},
     SplicerFormat::Compact},
    {"{real}/nico_sm60_commands.xml",
     {"--not-regex", "^[wｗWＷ]+$", "--longer-than=3"},
     {{7, u"^[wｗWＷ]+$"}, {8, u"3"}}},
    {"{real}/nico_sm23726371.xml", {"--regex", "(?i)^[ｗw]{2,}"}, {{6, u"(?i)^[ｗw]{2,}"}}},
    {"{real}/nico_sm14097905_threads.xml", {"--merge-repeats", "10"}, {{10.0, false}}},
    {"{real}/nico_sm60_commands.xml",
     {"--after", "5", "--merge-repeats=2.5", "--loose"},
     {{5, u"5"}, {2.5, true}}},
    {"{real}/nico_sm60_commands.xml",
     {"--rules", "{data}/spam_rules.txt", "--before", "100"},
     {Step("{data}/spam_rules.txt"), {4, u"100"}}},
    // Files in play-time order merge in one pass; a file out of order is loaded whole.
    {"{data}/repeats_in_play_time_order.xml",
     {"--merge-repeats=10", "--loose", "--contains", "w 草"},
     {{10.0, true}, {0, u"w 草"}}},
    {"{data}/nico_repeats_in_vpos_order.xml",
     {"--rules", "{data}/spam_rules.txt"},
     {Step("{data}/spam_rules.txt")}},
    {"{data}/compact_repeats_in_play_time_order.xml",
     {"--merge-repeats", "5", "--loose", "--format", "site"},
     {{5.0, true}},
     SplicerFormat::Site},
    {"{data}/repeats_out_of_play_time_order.xml", {"--merge-repeats", "10"}, {{10.0, false}}},
    {"{data}/repeats_out_of_play_time_order.xml",
     {"--after", "1", "--merge-repeats", "10", "--contains", "w"},
     {{5, u"1"}, {10.0, false}, {0, u"w"}}},
};

TEST_F(ToolTest, FilterWritesWhatTheDocumentSavesAfterTheSameQueries) {
    REQUIRE_REAL_DATA();
    for (const FilterCase& c : kFilterCases) {
        SCOPED_TRACE(c.input);
        std::vector<std::string> args = {"filter", c.input, "-o", "{tmp}/tool.xml"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;

        CSiftwellDoc doc;
        ToolbarWindow window;
        doc.SetWindow(&window);
        ASSERT_TRUE(doc.OpenDocumentFile(CString::FromUtf8(Expand(c.input))));
        for (const Step& step : c.steps)
            step.TakeOn(doc, window, step.rules ? Expand(step.rules) : std::string());
        // The steps must narrow the list, or the comparison would show nothing.
        ASSERT_GT(doc.m_Results.size(), 0u);
        ASSERT_LT(doc.m_Results.size(), doc.m_AllSubs.size());
        std::vector<bool> shown(doc.m_AllSubs.size(), false);
        for (int index : doc.m_Results) shown[index] = true;
        for (size_t i = 0; i < shown.size(); ++i)
            if (!shown[i]) doc.SetTicked(static_cast<int>(i), 0);
        if (c.saveAs != SplicerFormat::Unknown) doc.m_SaveFormat = c.saveAs;
        ASSERT_EQ(doc.WriteCheckedSubs(CString::FromUtf8(Scratch("document.xml"))), 0);

        EXPECT_EQ(ReadBytes(Scratch("tool.xml")), ReadBytes(Scratch("document.xml")));
    }
}

struct ConvertCase {
    const char* input;
    // --format's value and the save dialog's format; none: the document's own.
    const char* format = nullptr;
    SplicerFormat saveAs = SplicerFormat::Unknown;
};

// Files written in one pass, and files one pass cannot handle (Niconico chats before site
// comments, a compact head after a comment), which the tool loads whole.
const ConvertCase kConvertCases[] = {
    {"{real}/nico_sm60_commands.xml"},
    {"{data}/site_five.xml", "compact", SplicerFormat::Compact},
    {"{data}/compact_four.xml"},
    {"{data}/truncated_after_second_comment.xml"},
    {"{data}/chats_then_site_data.xml"},
    {"{data}/compact_head_after_comment.xml"},
    {"{data}/compact_head_after_comment.xml", "site", SplicerFormat::Site},
};

TEST_F(ToolTest, ConvertWritesWhatTheDocumentSaves) {
    REQUIRE_REAL_DATA();
    for (const ConvertCase& c : kConvertCases) {
        SCOPED_TRACE(c.input);
        std::vector<std::string> args = {"convert", c.input, "-o", "{tmp}/tool.xml",
                                         "--allow-partial"};
        if (c.format) args.insert(args.end(), {"--format", c.format});
        const ToolResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;

        CSiftwellDoc doc;
        ToolbarWindow window;
        doc.SetWindow(&window);
        doc.OpenDocumentFile(CString::FromUtf8(Expand(c.input)));
        ASSERT_FALSE(doc.m_AllSubs.empty());
        if (c.saveAs != SplicerFormat::Unknown) doc.m_SaveFormat = c.saveAs;
        ASSERT_EQ(doc.WriteCheckedSubs(CString::FromUtf8(Scratch("document.xml"))), 0);
        EXPECT_EQ(ReadBytes(Scratch("tool.xml")), ReadBytes(Scratch("document.xml")));
    }
}

struct ShiftCase {
    const char* input;
    const char* seconds;
    double offset;
    // --format's value and the save dialog's format; none: the document's own.
    const char* format = nullptr;
    SplicerFormat saveAs = SplicerFormat::Unknown;
};

const ShiftCase kShiftCases[] = {
    {"{real}/nico_sm60_commands.xml", "2.5", 2.5},
    {"{real}/nico_sm23726371.xml", "-1.25", -1.25},
    {"{data}/site_five.xml", "-30", -30.0},
    {"{data}/compact_four.xml", "0.25", 0.25},
    {"{data}/compact_four.xml", "-3", -3.0, "site", SplicerFormat::Site},
    {"{real}/nico_sm23726371.xml", "1", 1.0, "compact", SplicerFormat::Compact},
};

TEST_F(ToolTest, ShiftWritesWhatTheDocumentSavesAfterTheSameTimeShift) {
    REQUIRE_REAL_DATA();
    for (const ShiftCase& c : kShiftCases) {
        SCOPED_TRACE(c.input);
        std::vector<std::string> args = {"shift", c.input, c.seconds, "-o", "{tmp}/tool.xml"};
        if (c.format) args.insert(args.end(), {"--format", c.format});
        const ToolResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;

        CSiftwellDoc doc;
        ToolbarWindow window;
        doc.SetWindow(&window);
        ASSERT_TRUE(doc.OpenDocumentFile(CString::FromUtf8(Expand(c.input))));
        doc.ShiftSubs(c.offset);
        if (c.saveAs != SplicerFormat::Unknown) doc.m_SaveFormat = c.saveAs;
        ASSERT_EQ(doc.WriteCheckedSubs(CString::FromUtf8(Scratch("document.xml"))), 0);

        const std::string tool = ReadBytes(Scratch("tool.xml"));
        EXPECT_EQ(tool, ReadBytes(Scratch("document.xml")));
        // A shift rewrites every play time, so the file is not the input's.
        EXPECT_NE(tool, ReadBytes(Expand(c.input)));
    }
}

}  // namespace
