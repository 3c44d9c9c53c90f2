// SPDX-License-Identifier: MIT
// What convert, merge, filter and shift write, read back with the library; and that "-o -"
// sends the same bytes to standard output, with traces kept out of it.
#include <thread>

#include "ToolTest.h"

namespace {

// The records of a fixture, all of them or those at the given positions.
std::vector<ZobexSubEx> Pick(const std::string& fixture, const std::vector<size_t>& positions) {
    const std::vector<ZobexSubEx> all = ReadSiteFixture(fixture);
    if (positions.empty()) return all;
    std::vector<ZobexSubEx> picked;
    for (size_t at : positions) picked.push_back(all.at(at));
    return picked;
}

struct WriteCase {
    std::vector<std::string> args;  // the output is {tmp}/out.xml
    const char* expectedFixture;
    std::vector<size_t> expectedPositions;  // empty: every record of the fixture
    bool expectEmpty = false;
};

// site_five.xml: 0 "前方高能" 1.5 s white mode 1; 1 "red one" 10 s red mode 1; 2 "a<b 你好"
// 12.25 s blue mode 4 (CDATA); 3 "ABC world" 60 s red mode 5; 4 "abc" 99.9 s white mode 1.
const WriteCase kWriteCases[] = {
    {{"convert", "{data}/site_five.xml", "-o", "{tmp}/out.xml"}, "site_five.xml", {}},
    {{"convert", "{data}/nico_three.xml", "-o", "{tmp}/out.xml"}, "nico_three_converted.xml", {}},
    {{"convert", "{data}/nico_three.xml", "-o{tmp}/out.xml"}, "nico_three_converted.xml", {}},
    {{"merge", "{data}/site_five.xml", "{data}/site_overlap.xml", "{data}/nico_three.xml",
      "{data}/site_five.xml", "-o", "{tmp}/out.xml"},
     "merged_five_overlap_nico.xml",
     {}},
    {{"merge", "{data}/nico_three.xml", "{data}/nico_three.xml", "-o", "{tmp}/out.xml"},
     "nico_three_converted.xml",
     {}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--contains", "你好　world"},
     "site_five.xml",
     {2, 3}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--contains", "abc"},
     "site_five.xml",
     {4}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--contains="},
     "site_five.xml",
     {},
     true},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--not-contains", " abc ABC "},
     "site_five.xml",
     {0, 1, 2}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--not-contains="},
     "site_five.xml",
     {}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--mode", "1"},
     "site_five.xml",
     {0, 1, 4}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--color", "#ff0000"},
     "site_five.xml",
     {1, 3}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--color=0xFFFFFF"},
     "site_five.xml",
     {0, 4}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--before", "10"},
     "site_five.xml",
     {0, 1}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--after", "60"},
     "site_five.xml",
     {3, 4}},
    // A chain: each condition narrows what the one before left (the last alone keeps 0 to 2).
    {{"filter", "{data}/site_five.xml", "--color", "FF0000", "--after", "10", "-o", "{tmp}/out.xml",
      "--before=30"},
     "site_five.xml",
     {1}},
    {{"filter", "{data}/site_five.xml", "-o", "{tmp}/out.xml", "--before", "-1"},
     "site_five.xml",
     {},
     true},
    {{"filter", "{data}/nico_three.xml", "-o", "{tmp}/out.xml", "--mode", "4"},
     "nico_three_converted.xml",
     {2}},
};

TEST_F(ToolTest, CommandsWriteTheExpectedRecords) {
    for (const WriteCase& c : kWriteCases) {
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        SCOPED_TRACE(joined);
        const ToolResult result = Run(c.args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        const std::vector<ZobexSubEx> expected = c.expectEmpty
                                                     ? std::vector<ZobexSubEx>()
                                                     : Pick(c.expectedFixture, c.expectedPositions);
        ExpectSameRecords(ReadSite(Scratch("out.xml")), expected);
        std::filesystem::remove(Scratch("out.xml"));
    }
}

struct ShiftCase {
    const char* input;
    const char* seconds;
    const char* recordsBefore;  // the fixture holding the records as loaded
    std::vector<const char16_t*> playTimes;
};

const ShiftCase kShiftCases[] = {
    {"site_five.xml", "3", "site_five.xml", {u"4.50", u"13.00", u"15.25", u"63.00", u"102.90"}},
    {"site_five.xml", "-1.5", "site_five.xml", {u"0.00", u"8.50", u"10.75", u"58.50", u"98.40"}},
    {"site_five.xml", "-2", "site_five.xml", {u"-0.50", u"8.00", u"10.25", u"58.00", u"97.90"}},
    {"site_five.xml", "0", "site_five.xml", {u"1.50", u"10.00", u"12.25", u"60.00", u"99.90"}},
    {"site_five.xml", "+1e1", "site_five.xml", {u"11.50", u"20.00", u"22.25", u"70.00", u"109.90"}},
    {"nico_three.xml", "1", "nico_three_converted.xml", {u"13.30", u"1.50", u"101.00"}},
};

TEST_F(ToolTest, ShiftMovesEveryPlayTimeAndKeepsTheRest) {
    for (const ShiftCase& c : kShiftCases) {
        SCOPED_TRACE(std::string(c.input) + " by " + c.seconds);
        const ToolResult result =
            Run({"shift", Fixture(c.input), c.seconds, "-o", Scratch("out.xml")});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::vector<ZobexSubEx> expected = ReadSiteFixture(c.recordsBefore);
        ASSERT_EQ(expected.size(), c.playTimes.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i].playTime = c.playTimes[i];
        ExpectSameRecords(ReadSite(Scratch("out.xml")), expected);
    }
}

TEST_F(ToolTest, ArgumentsAfterDoubleDashAreOperands) {
    std::filesystem::copy_file(Fixture("site_five.xml"), Scratch("-1.xml"));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Scratch(""));
    const ToolResult result = Run({"convert", "-o", "out.xml", "--", "-1.xml"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.status, 0) << result.err;
    ExpectSameRecords(ReadSite(Scratch("out.xml")), ReadSiteFixture("site_five.xml"));
}

// Each command run twice: once to a file, once to standard output.
const std::vector<std::string> kStandardOutputCases[] = {
    {"convert", "{data}/nico_three.xml"},
    {"merge", "{data}/site_five.xml", "{data}/nico_three.xml"},
    {"filter", "{data}/site_five.xml", "--mode", "1"},
    {"shift", "{data}/site_five.xml", "-3"},
};

TEST_F(ToolTest, DashSendsTheSameBytesToStandardOutput) {
    for (const std::vector<std::string>& args : kStandardOutputCases) {
        SCOPED_TRACE(args[0]);
        std::vector<std::string> toFile = args;
        toFile.insert(toFile.end(), {"-o", Scratch("out.xml")});
        ASSERT_EQ(Run(toFile).status, 0);
        const std::string file = ReadBytes(Scratch("out.xml"));
        ASSERT_NE(file.find("<information>"), std::string::npos);

        std::vector<std::string> toOutput = args;
        toOutput.insert(toOutput.end(), {"-o", "-"});
        const ToolResult quiet = Run(toOutput);
        EXPECT_EQ(quiet.status, 0);
        EXPECT_EQ(quiet.out, file);
        EXPECT_EQ(quiet.err, "");

        // The library's traces go to standard error, never into the file on standard output.
        toOutput.push_back("--trace");
        const ToolResult traced = Run(toOutput);
        EXPECT_EQ(traced.status, 0);
        EXPECT_EQ(traced.out, file);
        EXPECT_NE(traced.err.find("Element: "), std::string::npos);
    }
}

TEST_F(ToolTest, TracesGoToStandardErrorOnlyWhenAsked) {
    const ToolResult quiet = Run({"info", "{data}/site_five.xml"});
    EXPECT_EQ(quiet.err, "");
    const ToolResult traced = Run({"info", "{data}/site_five.xml", "--trace"});
    EXPECT_EQ(traced.status, 0);
    EXPECT_EQ(traced.out, quiet.out);
    EXPECT_NE(traced.err.find("Element: playTime"), std::string::npos);
}

}  // namespace

// Inputs that cannot be read twice: a Niconico file through a pipe and through a named pipe
// reads as the file itself does, also when it must be converted from its declared encoding.
TEST_F(ToolTest, InputsThatCannotBeReadTwiceReadWhole) {
    struct Case {
        const char* fixture;
        const char* expectedFixture;
    } const cases[] = {
        {"nico_three.xml", "nico_three_converted.xml"},
        {"nico_shift_jis.xml", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_EQ(Run({"convert", Fixture(c.fixture), "-o", Scratch("file.xml")}).status, 0);
        const std::vector<ZobexSubEx> expected = ReadSite(Scratch("file.xml"));
        ASSERT_EQ(expected.size(), c.expectedFixture ? 3u : 2u);
        if (c.expectedFixture) ExpectSameRecords(expected, ReadSiteFixture(c.expectedFixture));
        const std::string bytes = ReadBytes(Fixture(c.fixture));

        const ToolResult piped =
            Run({"convert", "/dev/stdin", "-o", Scratch("piped.xml")}, "", false, &bytes);
        EXPECT_EQ(piped.status, 0) << piped.err;
        ExpectSameRecords(ReadSite(Scratch("piped.xml")), expected);

        const std::string fifo = Scratch("fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::thread writer([&fifo, &bytes] { std::ofstream(fifo, std::ios::binary) << bytes; });
        const ToolResult named = Run({"convert", fifo, "-o", Scratch("named.xml")});
        writer.join();
        EXPECT_EQ(named.status, 0) << named.err;
        ExpectSameRecords(ReadSite(Scratch("named.xml")), expected);
        std::filesystem::remove(fifo);
    }
}
