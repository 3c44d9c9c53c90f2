// SPDX-License-Identifier: MIT
// The catalogue in use: found beside the executable (the build tree's share/locale), and the
// texts as written without one.
#include <gtest/gtest.h>

#include <string>

#include "messages/Translate.h"

namespace {

class TranslateTest : public ::testing::Test {
protected:
    void TearDown() override { UseMessageCatalogue(std::string()); }
};

TEST_F(TranslateTest, TranslatesWithTheCatalogueOfTheLanguage) {
    const struct {
        const char* language;
        const char16_t* expected;
    } cases[] = {
        {"en", u"Cannot open the file "},
        {"zh_CN", u"无法打开文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(UseMessageCatalogue(c.language));
        EXPECT_EQ(Tr(u"无法打开文件").str(), c.expected);
        // A text that no catalogue holds stays as written.
        EXPECT_EQ(Tr(u"没有这条文字").str(), u"没有这条文字");
    }
    ASSERT_TRUE(UseMessageCatalogue("zh_CN"));
    EXPECT_EQ(Tr(u"Confirm Save As").str(), u"确认另存为");
}

TEST_F(TranslateTest, NoCatalogueKeepsTheTextsAsWritten) {
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(UseMessageCatalogue("en"));
        EXPECT_FALSE(UseMessageCatalogue(language));
        EXPECT_STREQ(TrUtf8("文件："), "文件：");
        EXPECT_EQ(Tr(u"无法打开文件").str(), u"无法打开文件");
    }
}

TEST_F(TranslateTest, FormatFillsTheTranslatedFormatInOrder) {
    ASSERT_TRUE(UseMessageCatalogue("en"));
    EXPECT_EQ(TrFormat("播放时间：最早 %s 秒，最晚 %s 秒", {"1.5", "90"}),
              "Play time: earliest 1.5 s, latest 90 s");
    // A value holding "%s" is not filled again; a "%s" without a value stays.
    EXPECT_EQ(TrFormat("未知的命令“%s”", {"%s"}), "unknown command “%s”");
    EXPECT_EQ(TrFormat("中途断开，在第 %s 行第 %s 列", {"3"}), "broke off at line 3, column %s");
    UseMessageCatalogue(std::string());
    EXPECT_EQ(TrFormat("未知的命令“%s”", {"frob"}), "未知的命令“frob”");
}

}  // namespace
