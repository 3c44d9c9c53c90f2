// SPDX-License-Identifier: MIT
// The XML file: writing and reading back, the reading rules, the traces and the atomic save.
#include <gtest/gtest.h>

#include <regex>

#include "tests/tunecraft/MemberTable.h"
#include "tests/tunecraft/TestFiles.h"
#include "tunecraft/Tunecraft.h"

namespace {

CFetchloreDoc* FakeDocument(std::uintptr_t value) {
    return reinterpret_cast<CFetchloreDoc*>(value);
}

// Runs call with standard output captured; returns what it printed.
template <class Call>
std::string Printed(Call call) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

// A configuration unlike the defaults in every member, texts that need escaping included.
CTunecraft Unusual() {
    CTunecraft config(FakeDocument(0x11));
    SetDistinctValues(config, 7);
    config.m_ServerIP = u"host <a> & \"b\"";
    config.m_FontName = u"微软雅黑\nline two";
    config.m_StartFromWidthRate = 0.1234567;
    config.m_DisplayTimeNaka = -2.5;
    config.m_DisplayTimeStatic = 1e-7;
    config.m_SavePaths = {u"/one/", u"/二/ & <x>", u"/three]]>/"};
    config.m_DefaultSavePathIndex = 1;
    config.m_ColumnNames = {u"名称", u"a]]>b", CString()};
    config.m_ColumnWidths = {-5, 0, 300};
    return config;
}

TEST(TunecraftXml, WriteThenReadGivesTheSameValues) {
    ScratchFolder scratch;
    const CString path = Wide(scratch.File("config.cfg"));
    const CTunecraft written = Unusual();
    ASSERT_EQ(CTunecraft(written).WriteConfigureXml(path), 0);

    CTunecraft read(FakeDocument(0x22));
    ASSERT_EQ(read.ReadConfigureXml(path), 0);
    CTunecraft expected(written);
    expected.m_StartFromWidthRate = 0.123457;
    expected.m_DisplayTimeStatic = 0.0;
    EXPECT_EQ(Dump(read), Dump(expected));
    EXPECT_EQ(read.GetDocument(), FakeDocument(0x22));

    // The second entry is the marked one.
    const std::string text = ReadBytes(path.ToUtf8());
    std::string marks;
    const std::regex isDefault("<IsDefault><!\\[CDATA\\[([01])\\]\\]></IsDefault>");
    for (std::sregex_iterator it(text.begin(), text.end(), isDefault), end; it != end; ++it)
        marks += (*it)[1].str();
    EXPECT_EQ(marks, "010");
    EXPECT_NE(text.find("<StartFromWidthRate>0.123457</StartFromWidthRate>"), std::string::npos);
}

// An empty server address or font name is written as an element without content and reads
// back empty, also as an empty-element tag; a missing element still gives the default.
TEST(TunecraftXml, EmptyTextsReadBackEmpty) {
    ScratchFolder scratch;
    const CString path = Wide(scratch.File("config.cfg"));
    CTunecraft written(nullptr);
    written.m_ServerIP = CString();
    written.m_FontName = CString();
    written.m_SavePaths.clear();
    ASSERT_EQ(written.WriteConfigureXml(path), 0);
    EXPECT_EQ(ReadBytes(path.ToUtf8()).find("DefaultSavePath"), std::string::npos);

    CTunecraft read(nullptr);
    read.m_FontName = u"Arial";
    read.m_ServerIP = u"10.9.9.9";
    ASSERT_EQ(read.ReadConfigureXml(path), 0);
    EXPECT_EQ(read.m_ServerIP, CString());
    EXPECT_EQ(read.m_FontName, CString());
    EXPECT_EQ(Texts(read.m_SavePaths), std::vector<std::string>{TEST_BINARY_DIR});

    const struct {
        const char* document;
        const char16_t* server;
        const char16_t* font;
    } cases[] = {
        {"<C><Download><ServerIP/></Download><Translation><FontName/></Translation></C>", u"", u""},
        {"<C><Download><ServerIP>1.2.3.4</ServerIP></Download><Translation><FontName>"
         "</FontName></Translation></C>",
         u"1.2.3.4", u""},
        {"<C><Translation><ServerIP/><FontName>黑体</FontName></Translation></C>", u"127.0.0.1",
         u"黑体"},
        {"<C><Download></Download></C>", u"127.0.0.1", u"宋体"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        WriteBytes(path.ToUtf8(), c.document);
        CTunecraft config(nullptr);
        ASSERT_EQ(config.ReadConfigureXml(path), 0);
        EXPECT_EQ(config.m_ServerIP, CString(c.server));
        EXPECT_EQ(config.m_FontName, CString(c.font));
    }
}

TEST(TunecraftXml, MissingKeysTakeTheConstructorsDefaults) {
    CTunecraft config = Unusual();
    config.m_FontName = u"Arial";
    ASSERT_EQ(config.ReadConfigureXml(Wide(Fixture("missing_font_name.cfg"))), 0);
    CTunecraft expected(FakeDocument(0x11));
    expected.m_ServerIP = u"10.1.1.1";
    expected.m_FontSizeBig = 40;
    EXPECT_EQ(Dump(config), Dump(expected));
    EXPECT_EQ(config.GetDocument(), FakeDocument(0x11));
}

TEST(TunecraftXml, WrongGroupWrongCaseAndUnknownNamesAreIgnored) {
    CTunecraft config(nullptr);
    ASSERT_EQ(config.ReadConfigureXml(Wide(Fixture("ignored_names.cfg"))), 0);
    CTunecraft expected(nullptr);
    expected.m_MaxDownloadingNum = 7;
    expected.m_FontSizeBig = 40;
    expected.m_IsCutFrontBlack = 1;
    EXPECT_EQ(Dump(config), Dump(expected));
}

TEST(TunecraftXml, FileBrokenOffAfterDownloadKeepsWhatCameBefore) {
    CTunecraft config = Unusual();
    ASSERT_EQ(config.ReadConfigureXml(Wide(Fixture("broken_after_download.cfg"))), 0);
    CTunecraft expected(FakeDocument(0x11));
    expected.m_ServerIP = u"10.2.2.2";
    expected.m_SavePaths = {u"/one/", u"/two/"};
    expected.m_DefaultSavePathIndex = 1;
    expected.m_IsDownloadVideo = 0;
    expected.m_IsRetrieveIECache = 0;
    expected.m_MaxDownloadingNum = 6;
    expected.m_IsAutoRepair = 1;
    EXPECT_EQ(Dump(config), Dump(expected));
}

TEST(TunecraftXml, OtherVersionIsRefusedWithoutDiagnostic) {
    CTunecraft config = Unusual();
    int result = 0;
    const std::string output =
        Printed([&] { result = config.ReadConfigureXml(Wide(Fixture("version_1_4.cfg"))); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Dump(config), Dump(Unusual()));
    EXPECT_EQ(output.find("Error"), std::string::npos) << output;
    EXPECT_NE(output.find("Text: >1.4<\n"), std::string::npos) << output;
}

TEST(TunecraftXml, SaveFoldersAndColumnsFromTheFile) {
    struct Case {
        const char* fixture;
        std::vector<std::string> paths;
        int defaultIndex;
        std::vector<std::string> columns;
        std::vector<int> widths;
    };
    const std::vector<std::string> defaultNames = {"任务状态", "原始地址", "保存名称", "保存目录",
                                                   "开始时间", "结束时间", "下载速度", "下载进度"};
    const std::vector<int> defaultWidths = {20, 200, 150, 500, 100, 100, 100, 100};
    const Case cases[] = {
        {"default_second_of_three.cfg",
         {"/one/", "/two/", "/three/"},
         1,
         defaultNames,
         defaultWidths},
        {"no_default_mark.cfg", {"/one/", "/two/"}, 0, defaultNames, defaultWidths},
        {"no_save_path.cfg", {TEST_BINARY_DIR}, 0, defaultNames, defaultWidths},
        {"empty_view.cfg", {TEST_BINARY_DIR}, 0, defaultNames, defaultWidths},
        // A column without a title or width takes the one before it; the first width is 100.
        {"three_columns.cfg", {TEST_BINARY_DIR}, 0, {"A", "B", "B"}, {100, 50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        CTunecraft config = Unusual();
        ASSERT_EQ(config.ReadConfigureXml(Wide(Fixture(c.fixture))), 0);
        EXPECT_EQ(Texts(config.m_SavePaths), c.paths);
        EXPECT_EQ(config.m_DefaultSavePathIndex, c.defaultIndex);
        EXPECT_EQ(Texts(config.m_ColumnNames), c.columns);
        EXPECT_EQ(config.m_ColumnWidths, c.widths);
    }
}

TEST(TunecraftXml, EmptyElementTagClosesAtOnce) {
    CTunecraft config(nullptr);
    ASSERT_EQ(config.ReadConfigureXml(Wide(Fixture("empty_element_tags.cfg"))), 0);
    // <Url/> takes the folder before it; <ServerIP/> is an empty address and swallows no
    // later text.
    EXPECT_EQ(Texts(config.m_SavePaths), (std::vector<std::string>{"/first/", "/first/"}));
    EXPECT_EQ(config.m_DefaultSavePathIndex, 1);
    EXPECT_EQ(config.m_ServerIP, CString());
    EXPECT_EQ(config.m_IsDownloadVideo, 0);
}

TEST(TunecraftXml, EveryNodeIsTraced) {
    CTunecraft config(nullptr);
    int result = -1;
    const std::string output =
        Printed([&] { result = config.ReadConfigureXml(Wide(Fixture("traces.cfg"))); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(output,
              "XmlDeclaration\n"
              "Text: >\n<\n"
              "Processing Instruction name:app value:mode=\"x\"\n"
              "Text: >\n<\n"
              "Comment:  note \n"
              "Text: >\n<\n"
              "Element: Configuration\n"
              "Element: cfg:Version\n"
              "Text: >1.41<\n"
              "End Element: cfg:Version\n"
              "Element: Empty\n"
              " (empty)"
              "Element: Repair\n"
              "Element: IsCutH263\n"
              "Text: >1<\n"
              "End Element: IsCutH263\n"
              "End Element: Repair\n"
              "End Element: Configuration\n"
              "Text: >\n<\n");
    EXPECT_EQ(config.m_IsCutH263, 1);
}

TEST(TunecraftXml, FilesThatCannotBeOpenedAreReported) {
    ScratchFolder scratch;
    CTunecraft config = Unusual();
    int result = 0;
    std::string output =
        Printed([&] { result = config.ReadConfigureXml(Wide(scratch.File("missing.cfg"))); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(output, "Error creating file reader, error is 80070002");
    EXPECT_EQ(Dump(config), Dump(Unusual()));

    output = Printed(
        [&] { result = config.WriteConfigureXml(Wide(scratch.File("no/such/folder.cfg"))); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(output, "Error creating file writer, error is 80070002");
}

TEST(TunecraftXml, FailedWriteLeavesTheOldFileUntouched) {
    ScratchFolder scratch;
    const std::string path = scratch.File("config.cfg");
    ASSERT_EQ(CTunecraft(nullptr).WriteConfigureXml(Wide(path)), 0);
    const std::string before = ReadBytes(path);

    struct Case {
        const char* what;
        void (*spoil)(CTunecraft&);
        const char* trace;
    };
    const Case cases[] = {
        {"a character XML cannot hold", [](CTunecraft& c) { c.m_FontName = u"a\u0001b"; },
         "Error, Method: WriteString, error is c00cef00"},
        {"a NUL inside a folder name",
         [](CTunecraft& c) { c.m_SavePaths = {CString(std::u16string(u"/a\0b/", 5))}; },
         "Error, Method: WriteString, error is c00cef00"},
        {"a title without a width", [](CTunecraft& c) { c.m_ColumnWidths.pop_back(); },
         "Error, column titles and widths differ in number, error is 80070057"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTunecraft config(nullptr);
        config.m_ServerIP = u"10.5.5.5";
        c.spoil(config);
        int result = 0;
        const std::string output = Printed([&] { result = config.WriteConfigureXml(Wide(path)); });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(output, c.trace);
        EXPECT_EQ(ReadBytes(path), before);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"config.cfg"});
    }
}

}  // namespace
