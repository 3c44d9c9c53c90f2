// SPDX-License-Identifier: MIT
// The configuration object: defaults, copies, AddSaveDir and CopyTransConfig.
#include <gtest/gtest.h>

#include "tests/tunecraft/MemberTable.h"
#include "tests/tunecraft/TestFiles.h"
#include "tunecraft/Tunecraft.h"

namespace {

CFetchloreDoc* FakeDocument(std::uintptr_t value) {
    return reinterpret_cast<CFetchloreDoc*>(value);
}

// An object with a value of its own in every member.
CTunecraft Changed(int seed, CFetchloreDoc* document) {
    CTunecraft config(document);
    SetDistinctValues(config, seed);
    config.m_SavePaths = {Wide("/a/" + std::to_string(seed)), Wide("/b/")};
    config.m_ColumnNames = {Wide("c" + std::to_string(seed))};
    config.m_ColumnWidths = {seed};
    return config;
}

TEST(TunecraftModel, NewObjectHasTheDefaultOfEveryMember) {
    const CTunecraft config(FakeDocument(0x1234));
    const std::map<std::string, std::string> expected = {
        {"m_WebPlayerVersion", "1"},
        {"m_MaxDownloadingNum", "3"},
        {"m_ServerIP", "\"127.0.0.1\""},
        {"m_DefaultSavePathIndex", "0"},
        {"m_IsDownloadVideo", "1"},
        {"m_IsRetrieveIECache", "1"},
        {"m_IsTransNaka", "1"},
        {"m_IsTransShita", "1"},
        {"m_IsTransUe", "1"},
        {"m_IsOnlyNB", "0"},
        {"m_CanJump", "1"},
        {"m_TrimEndHalfBlank", "0"},
        {"m_StartFromWidthRate", "0.700000"},
        {"m_DefaultVideoWidth", "512"},
        {"m_DefaultVideoHeight", "384"},
        {"m_OutputIsUTF8", "0"},
        {"m_FontName", "\"宋体\""},
        {"m_WordSpacingBig", "2"},
        {"m_WordSpacingMedium", "1"},
        {"m_WordSpacingSmall", "1"},
        {"m_DisplayTimeNaka", "3.000000"},
        {"m_DisplayTimeStatic", "3.000000"},
        {"m_LineSpacingBig", "5"},
        {"m_LineSpacingMedium", "10"},
        {"m_LineSpacingSmall", "6"},
        {"m_FontSizeBig", "37"},
        {"m_FontSizeMedium", "25"},
        {"m_FontSizeSmall", "15"},
        {"m_PreDefinedFontSizeBig", "37"},
        {"m_PreDefinedFontSizeMedium", "25"},
        {"m_PreDefinedFontSizeSmall", "15"},
        {"m_IsAutoRepair", "0"},
        {"m_IsCutH263", "0"},
        {"m_IsCutFrontBlack", "0"},
    };
    for (const MemberRow& row : AllMembers()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Show(config, row.member), expected.at(row.name));
    }
    EXPECT_EQ(config.m_StartFromWidthRate, 0.7);
    EXPECT_EQ(Texts(config.m_SavePaths), std::vector<std::string>{TEST_BINARY_DIR});
    EXPECT_EQ(Texts(config.m_ColumnNames),
              (std::vector<std::string>{"任务状态", "原始地址", "保存名称", "保存目录", "开始时间",
                                        "结束时间", "下载速度", "下载进度"}));
    EXPECT_EQ(config.m_ColumnWidths, (std::vector<int>{20, 200, 150, 500, 100, 100, 100, 100}));
    EXPECT_EQ(config.m_pDocument, FakeDocument(0x1234));
}

TEST(TunecraftModel, ExecutableFolderEndsInASlash) {
    const CTunecraft config(nullptr);
    ASSERT_EQ(config.m_SavePaths.size(), 1u);
    const std::string folder = config.m_SavePaths[0].ToUtf8();
    EXPECT_EQ(folder, TEST_BINARY_DIR);
    EXPECT_EQ(folder.back(), '/');
}

TEST(TunecraftModel, GetDocumentReturnsTheStoredPointer) {
    CTunecraft withNull(nullptr);
    EXPECT_EQ(withNull.GetDocument(), nullptr);
    CTunecraft other(FakeDocument(0x40));
    EXPECT_EQ(other.GetDocument(), FakeDocument(0x40));
    withNull = other;
    EXPECT_EQ(withNull.GetDocument(), FakeDocument(0x40));
}

TEST(TunecraftModel, AddSaveDirAppendsDuplicatesAndKeepsTheDefaultIndex) {
    CTunecraft config(nullptr);
    config.m_DefaultSavePathIndex = 0;
    const CString first = config.m_SavePaths[0];
    config.AddSaveDir(first);
    config.AddSaveDir(CString());
    EXPECT_EQ(Texts(config.m_SavePaths),
              (std::vector<std::string>{first.ToUtf8(), first.ToUtf8(), ""}));
    EXPECT_EQ(config.m_DefaultSavePathIndex, 0);
}

TEST(TunecraftModel, CopyConstructorCopiesEveryMemberAndStaysIndependent) {
    const CTunecraft source = Changed(1, FakeDocument(0x10));
    CTunecraft copy(source);
    EXPECT_EQ(Dump(copy), Dump(source));
    EXPECT_EQ(copy.m_pDocument, FakeDocument(0x10));

    const std::string before = Dump(source);
    copy.AddSaveDir(u"/c/");
    copy.m_ColumnNames.push_back(u"new");
    copy.m_ColumnWidths.push_back(7);
    copy.m_FontName = u"Arial";
    EXPECT_EQ(Dump(source), before);
}

TEST(TunecraftModel, AssignmentReplacesEveryMemberAndReturnsTheObject) {
    const CTunecraft source = Changed(2, FakeDocument(0x20));
    CTunecraft target = Changed(3, FakeDocument(0x30));
    CTunecraft& result = (target = source);
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(Dump(target), Dump(source));
    EXPECT_EQ(target.GetDocument(), FakeDocument(0x20));

    const std::string before = Dump(target);
    CTunecraft& self = target;
    target = self;
    EXPECT_EQ(Dump(target), before);
}

TEST(TunecraftModel, CopyTransConfigCopiesExactlyTheTranslationMembers) {
    const CTunecraft other = Changed(4, FakeDocument(0x44));
    CTunecraft target = Changed(5, FakeDocument(0x55));
    const CTunecraft original(target);

    EXPECT_EQ(&target.CopyTransConfig(other), &target);
    for (const MemberRow& row : AllMembers()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Show(target, row.member), Show(row.translation ? other : original, row.member));
    }
    EXPECT_EQ(Texts(target.m_SavePaths), Texts(original.m_SavePaths));
    EXPECT_EQ(Texts(target.m_ColumnNames), Texts(original.m_ColumnNames));
    EXPECT_EQ(target.m_ColumnWidths, original.m_ColumnWidths);
    EXPECT_EQ(target.GetDocument(), FakeDocument(0x55));
}

}  // namespace
