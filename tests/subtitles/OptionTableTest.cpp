// SPDX-License-Identifier: MIT
// The table of subtitle options: its rows are consistent, the settings file's values are
// checked against its ranges, and the converter keeps every value and comment size within
// them, so that no size, spacing or time can overflow the layout.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "subtitles/AssConverter.h"
#include "subtitles/SubtitleOptions.h"
#include "tests/subtitles/FixedWidthMeasure.h"
#include "tunecraft/Tunecraft.h"

namespace {

TEST(OptionTable, RowsAreConsistent) {
    std::set<std::string> names, options;
    for (const SubtitleOption& option : SubtitleOptionTable()) {
        SCOPED_TRACE(option.name);
        EXPECT_TRUE(names.insert(option.name).second);
        if (option.commandOption) {
            EXPECT_TRUE(options.insert(option.commandOption).second);
        }
        EXPECT_TRUE(IsAllowed(option, DefaultOf(option)));
        EXPECT_LE(option.low, option.high);
        EXPECT_NE(option.help, nullptr);
        EXPECT_EQ(option.tunecraftKey == nullptr,
                  std::holds_alternative<std::monostate>(option.tunecraft));
    }
    for (const SharedCommandOption& shared : SharedCommandOptions()) {
        EXPECT_TRUE(options.insert(shared.option).second) << shared.option;
        for (const char* row : shared.rows) EXPECT_NE(FindSubtitleOption(row), nullptr) << row;
    }
}

// Every value of the configuration library's defaults is allowed, and the defaults of the
// table are those the settings take from a new configuration.
TEST(OptionTable, TunecraftDefaultsAreTheTablesDefaults) {
    std::vector<OptionProblem> problems;
    const SubtitleSettings settings = SettingsFromTunecraft(CTunecraft(nullptr), &problems);
    EXPECT_TRUE(problems.empty());
    for (const SubtitleOption& option : SubtitleOptionTable())
        EXPECT_EQ(GetOption(settings, option), DefaultOf(option)) << option.name;
}

TEST(OptionTable, ValuesOutOfRangeAreNamedAndKeepTheDefault) {
    CTunecraft config(nullptr);
    config.m_DefaultVideoWidth = INT_MAX;
    config.m_DisplayTimeNaka = 1e20;
    config.m_LineSpacingBig = -1;
    config.m_StartFromWidthRate = std::nan("");
    config.m_FontName = u"a\nb";
    config.m_DefaultVideoHeight = 720;
    std::vector<OptionProblem> problems;
    const SubtitleSettings settings = SettingsFromTunecraft(config, &problems);
    std::vector<std::string> named;
    for (const OptionProblem& problem : problems)
        named.push_back(CString(problem.option->tunecraftKey).ToUtf8());
    EXPECT_EQ(named, (std::vector<std::string>{"DefaultVideoWidth", "FontName", "DisplayTimeNaka",
                                               "StartFromWidthRate", "LineSpacingBig"}));
    EXPECT_EQ(DescribeProblem(problems[0]).ToUtf8(),
              "“DefaultVideoWidth”的值“2147483647”不是 1 到 16384 像素");
    const SubtitleSettings defaults;
    EXPECT_EQ(settings.videoWidth, defaults.videoWidth);
    EXPECT_EQ(settings.videoHeight, 720);
    EXPECT_EQ(settings.scrollSeconds, defaults.scrollSeconds);
    EXPECT_EQ(settings.fontName, defaults.fontName);
    EXPECT_EQ(settings.lineSpacing[kSizeBig], defaults.lineSpacing[kSizeBig]);
}

TEST(OptionTable, ReadOptionTextChecksKindAndRange) {
    const struct {
        const char* option;
        const char* text;
        bool allowed;
    } cases[] = {
        {"outline", "3", true},        {"outline", "3.5", false},
        {"outline", "51", false},      {"outline", "", false},
        {"outline", "x", false},       {"scrollSeconds", "0.5", true},
        {"scrollSeconds", "0", false}, {"scrollSeconds", "nan", false},
        {"keepWhenFull", "1", true},   {"keepWhenFull", "2", false},
        {"fontName", "黑体", true},    {"fontName", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        OptionValue value;
        const CString problem =
            ReadOptionText(*FindSubtitleOption(c.option), "“x”的值", c.text, value);
        EXPECT_EQ(problem.IsEmpty(), c.allowed) << problem.ToUtf8();
    }
}

// Settings given through the interface beyond every range, and comments of absurd sizes and
// line counts: the converter brings the settings into range, shows a too large size at the
// largest one, and a box taller than the frame is dropped and counted, with no overflow.
TEST(OptionTable, AbsurdSizesAreBoundedAndCounted) {
    SubtitleSettings settings;
    settings.fontSize[kSizeBig] = INT_MAX;
    settings.lineSpacing[kSizeSmall] = INT_MAX;
    settings.lineSpacing[kSizeMedium] = INT_MAX;
    settings.wordSpacing[kSizeMedium] = INT_MAX;
    settings.outline = -5;
    settings.scrollSeconds = 1e20;
    settings.staticSeconds = -1;
    settings.videoHeight = INT_MAX;
    settings.videoWidth = 0;
    FixedWidthMeasure measure;
    CAssConverter converter(settings, measure);
    const SubtitleSettings& used = converter.Settings();
    EXPECT_EQ(used.fontSize[kSizeBig], kLargestFont);
    EXPECT_EQ(used.lineSpacing[kSizeMedium], kLargestSpacing);
    EXPECT_EQ(used.outline, 0);
    EXPECT_EQ(used.scrollSeconds, kLongestDisplay);
    EXPECT_EQ(used.staticSeconds, 0.01);
    EXPECT_EQ(used.videoHeight, kLargestFrame);
    EXPECT_EQ(used.videoWidth, 1);
    EXPECT_EQ(converter.GetLayout().DurationOf(CommentKind::Scroll), 360000);

    const struct {
        const char16_t* size;
        std::u16string text;
    } records[] = {
        {u"2147483647", u"x"},
        {u"1000000000", u"a\nb\nc"},
        {u"25", std::u16string(100000, u'\n')},
        {u"25", u"ok"},
    };
    for (const auto& r : records) {
        ZobexSubEx record;
        record.playTime = u"1";
        record.style.mode = u"1";
        record.style.fontsize = r.size;
        record.message = CString(r.text);
        converter.AddRecord(record, RecordKind::Site);
    }
    const std::string file = converter.ToText();
    EXPECT_EQ(converter.Comments()[0].fontSize, kLargestFont);
    EXPECT_EQ(converter.Comments()[1].fontSize, kLargestFont);
    const LayoutCounts& counts = converter.Counts();
    EXPECT_EQ(counts.placed + counts.shared, 3);
    EXPECT_EQ(counts.dropped, 1);  // 100001 lines of 25 pixels are taller than any frame
    for (const SubtitleComment& comment : converter.Comments()) {
        if (comment.fate == CommentFate::Placed) {
            EXPECT_LE(static_cast<long long>(comment.y) + comment.height, used.videoHeight);
        }
    }
}

}  // namespace
