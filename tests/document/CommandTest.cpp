// SPDX-License-Identifier: MIT
// The document's share of the command table: what it handles, and its diagnostic boxes.
#include "DocumentTest.h"
#include "document/CommandTarget.h"
#include "res/CommandIds.h"

using CommandTest = DocumentTest;

TEST_F(CommandTest, DiagnosticBoxesHaveTheirTexts) {
    struct Case {
        unsigned id;
        int code;
        const char16_t* text;
    } const cases[] = {
        {ID_QUERY_CONDITION_PLACEHOLDER, NOTIFY_COMMAND, u"on  query condition"},
        {ID_QUERY_VALUE_PLACEHOLDER, NOTIFY_COMMAND, u"on query value"},
        {ID_QUERY_CONDITION_COMBO, NOTIFY_COMMAND, u"on combo query condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        window.messages.clear();
        EXPECT_TRUE(RouteCommand({nullptr, &doc, nullptr}, c.id, c.code));
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].text, c.text);
        EXPECT_TRUE(window.messages[0].caption.empty());
        EXPECT_EQ(window.messages[0].type, unsigned(MB_OK));
    }
}

TEST_F(CommandTest, DocumentHandlesItsCommandsAndNoOthers) {
    const unsigned handled[] = {
        ID_FILE_NEW,
        ID_FILE_OPEN,
        ID_FILE_SAVE,
        ID_FILE_SAVE_AS,
        ID_QUERY_NEW,
        ID_QUERY_CONTINUE,
        ID_QUERY_VALUE_EDIT,
        ID_QUERY_CONDITION_COMBO,
        ID_QUERY_CONDITION_PLACEHOLDER,
        ID_QUERY_VALUE_PLACEHOLDER,
        ID_VIEW_ALL_SUBS,
        ID_EDIT_UNDO,
        ID_EDIT_REDO,
        ID_SHIFT_SUBS,
        ID_MERGE_REPEATS,
        ID_APPLY_RULE_FILE,
        ID_SAVE_QUERY_AS_RULES,
    };
    for (unsigned id : handled) EXPECT_TRUE(IsCommandEnabled({&doc}, id)) << id;
    const unsigned disabled[] = {
        ID_EDIT_CUT,       ID_EDIT_COPY, ID_EDIT_PASTE,   ID_FILE_PRINT, ID_VIEW_SMALLICON,
        ID_VIEW_LARGEICON, ID_VIEW_LIST, ID_VIEW_DETAILS, ID_NEXT_PANE,  ID_PREV_PANE};
    for (unsigned id : disabled) EXPECT_FALSE(IsCommandEnabled({&doc}, id)) << id;
}

TEST_F(CommandTest, ComboNotificationsOtherThanTheTwoDoNothing) {
    window.condition = 3;
    doc.OnCmdMsg(ID_QUERY_CONDITION_COMBO, 5);
    EXPECT_EQ(doc.m_nCondition, 0);
    EXPECT_TRUE(window.messages.empty());
}
