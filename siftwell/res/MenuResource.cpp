// SPDX-License-Identifier: MIT
#include "res/MenuResource.h"

#include "res/CommandIds.h"

const std::vector<MenuItemRes>& MainMenuResource() {
    static const MenuItemRes separator{};
    static const std::vector<MenuItemRes> menu = {
        {0,
         u"&File",
         {
             {ID_FILE_NEW},
             {ID_FILE_OPEN},
             {ID_FILE_SAVE},
             {ID_FILE_SAVE_AS},
             {ID_FILE_SAVE_SHOWN_AS},
             {ID_FILE_EXPORT_SUBTITLES},
             {ID_SAVE_QUERY_AS_RULES},
             separator,
             {ID_FILE_MRU_FILE1},
             separator,
             {ID_APP_EXIT},
         }},
        {0,
         u"&Edit",
         {
             {ID_EDIT_UNDO},
             {ID_EDIT_REDO},
             separator,
             {ID_EDIT_CUT},
             {ID_EDIT_COPY},
             {ID_EDIT_PASTE},
             separator,
             {ID_QUERY_NEW},
             {ID_QUERY_CONTINUE},
             {ID_EDIT_FIND},
             {ID_MERGE_REPEATS},
             {ID_APPLY_RULE_FILE},
             separator,
             {ID_SELECT_DESELECT},
             {ID_TICK_ONLY_SHOWN},
             separator,
             {ID_SHIFT_SUBS},
         }},
        {0,
         u"&View",
         {
             {0, u"&Toolbars and Docking Windows", {{ID_VIEW_TOOLBAR}}},
             {ID_VIEW_STATUS_BAR},
             {ID_VIEW_CAPTION_BAR},
             {ID_VIEW_TIMELINE},
             {ID_VIEW_PREVIEW},
             {0,
              u"Sort &By",
              {
                  // Named after the list's column titles by the frame.
                  {ID_SORT_BY_COLUMN_FIRST + 0},
                  {ID_SORT_BY_COLUMN_FIRST + 1},
                  {ID_SORT_BY_COLUMN_FIRST + 2},
                  {ID_SORT_BY_COLUMN_FIRST + 3},
                  {ID_SORT_BY_COLUMN_FIRST + 4},
                  {ID_SORT_BY_COLUMN_FIRST + 5},
                  {ID_SORT_BY_COLUMN_FIRST + 6},
              }},
             {0,
              u"&Application Look",
              {
                  {ID_VIEW_APPLOOK_WIN_2000},
                  {ID_VIEW_APPLOOK_OFF_XP},
                  {ID_VIEW_APPLOOK_WIN_XP},
                  {ID_VIEW_APPLOOK_OFF_2003},
                  {ID_VIEW_APPLOOK_VS_2005},
                  {0,
                   u"Office 200&7",
                   {
                       {ID_VIEW_APPLOOK_OFF_2007_BLUE},
                       {ID_VIEW_APPLOOK_OFF_2007_BLACK},
                       {ID_VIEW_APPLOOK_OFF_2007_SILVER},
                       {ID_VIEW_APPLOOK_OFF_2007_AQUA},
                   }},
              }},
             {0,
              u"&Language",
              {
                  {ID_VIEW_LANGUAGE_SYSTEM},
                  {ID_VIEW_LANGUAGE_CHINESE},
                  {ID_VIEW_LANGUAGE_ENGLISH},
              }},
             {0,
              u"时间轴刻度(&S)",
              {
                  {ID_TIMELINE_SCALE_LINEAR},
                  {ID_TIMELINE_SCALE_SQRT},
                  {ID_TIMELINE_SCALE_LOG},
              }},
             separator,
             {ID_VIEW_ALL_SUBS},
         }},
        {0,
         u"&Tools",
         {{ID_TOOLS_CONVERSION_SETTINGS},
          separator,
          {ID_TOOLS_PLAY_WITH_VIDEO},
          {ID_TOOLS_PLAYER_FOLLOWS_SELECTION}}},
        {0, u"&Help", {{ID_APP_ABOUT}}},
    };
    return menu;
}

const std::vector<MenuItemRes>& RowMenuResource() {
    static const std::vector<MenuItemRes> menu = {
        {ID_TICK_ROWS}, {ID_UNTICK_ROWS}, {}, {ID_EDIT_COPY}, {}, {ID_FILTER_ON_TEXT},
    };
    return menu;
}

const std::vector<unsigned>& MainToolbarResource() {
    static const std::vector<unsigned> layout = {
        ID_FILE_NEW,
        ID_FILE_OPEN,
        ID_FILE_SAVE,
        0,
        ID_EDIT_CUT,
        ID_EDIT_COPY,
        ID_EDIT_PASTE,
        0,
        ID_FILE_PRINT,
        0,
        ID_VIEW_LARGEICON,
        ID_VIEW_SMALLICON,
        ID_VIEW_LIST,
        ID_VIEW_DETAILS,
        ID_APP_ABOUT,
        0,
        ID_QUERY_NEW,
        ID_QUERY_CONTINUE,
        ID_QUERY_CONDITION_PLACEHOLDER,
        ID_QUERY_VALUE_PLACEHOLDER,
        0,
        ID_EDIT_UNDO,
        ID_EDIT_REDO,
        ID_VIEW_ALL_SUBS,
        ID_SELECT_DESELECT,
    };
    return layout;
}
