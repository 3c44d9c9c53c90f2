#include "res/MenuResource.h"

#include "res/CommandIds.h"

const std::vector<MenuItemRes>& MainMenuResource() {
    static const MenuItemRes separator{};
    static const std::vector<MenuItemRes> menu = {
        {0,
         u"&File",
         {
             {ID_FILE_NEW, u"&New\tCtrl+N", {}},
             {ID_FILE_OPEN, u"&Open...\tCtrl+O", {}},
             {ID_FILE_SAVE, u"&Save\tCtrl+S", {}},
             {ID_FILE_SAVE_AS, u"Save &As...", {}},
             {ID_FILE_EXPORT_SUBTITLES, u"导出字幕(&E)...", {}},
             {ID_SAVE_QUERY_AS_RULES, u"保存查询为规则文件(&R)...", {}},
             separator,
             {ID_FILE_MRU_FILE1, u"Recent File", {}},
             separator,
             {ID_APP_EXIT, u"E&xit", {}},
         }},
        {0,
         u"&Edit",
         {
             {ID_EDIT_UNDO, u"&Undo\tCtrl+Z", {}},
             {ID_EDIT_REDO, u"Redo", {}},
             separator,
             {ID_EDIT_CUT, u"Cu&t\tCtrl+X", {}},
             {ID_EDIT_COPY, u"&Copy\tCtrl+C", {}},
             {ID_EDIT_PASTE, u"&Paste\tCtrl+V", {}},
             separator,
             {ID_QUERY_NEW, u"Query", {}},
             {ID_QUERY_CONTINUE, u"Continue Query", {}},
             {ID_MERGE_REPEATS, u"合并重复弹幕(&M)...", {}},
             {ID_APPLY_RULE_FILE, u"应用规则文件(&L)...", {}},
             separator,
             {ID_SELECT_DESELECT, u"Select/DeSelect", {}},
             separator,
             {ID_SHIFT_SUBS, u"ShiftSubs", {}},
         }},
        {0,
         u"&View",
         {
             {0, u"&Toolbars and Docking Windows", {{ID_VIEW_TOOLBAR, u"<toolbars>", {}}}},
             {ID_VIEW_STATUS_BAR, u"&Status Bar", {}},
             {ID_VIEW_CAPTION_BAR, u"&Caption Bar", {}},
             {ID_VIEW_TIMELINE, u"&Timeline", {}},
             {ID_VIEW_PREVIEW, u"&Preview", {}},
             {0,
              u"&Application Look",
              {
                  {ID_VIEW_APPLOOK_WIN_2000, u"Windows &2000", {}},
                  {ID_VIEW_APPLOOK_OFF_XP, u"Office &XP", {}},
                  {ID_VIEW_APPLOOK_WIN_XP, u"&Windows XP", {}},
                  {ID_VIEW_APPLOOK_OFF_2003, u"Office 200&3", {}},
                  {ID_VIEW_APPLOOK_VS_2005, u"Visual Studio.NET 200&5", {}},
                  {0,
                   u"Office 200&7",
                   {
                       {ID_VIEW_APPLOOK_OFF_2007_BLUE, u"&Blue Style", {}},
                       {ID_VIEW_APPLOOK_OFF_2007_BLACK, u"B&lack Style", {}},
                       {ID_VIEW_APPLOOK_OFF_2007_SILVER, u"&Silver Style", {}},
                       {ID_VIEW_APPLOOK_OFF_2007_AQUA, u"&Aqua Style", {}},
                   }},
              }},
             separator,
             {ID_VIEW_ALL_SUBS, u"View All Subs", {}},
         }},
        {0, u"&Tools", {{ID_TOOLS_CONVERSION_SETTINGS, u"字幕转换设置(&C)...", {}}}},
        {0, u"&Help", {{ID_APP_ABOUT, u"&About Siftwell...", {}}}},
    };
    return menu;
}

const std::vector<AcceleratorRes>& MainAccelerators() {
    static const std::vector<AcceleratorRes> keys = {
        {ID_FILE_NEW, "Ctrl+N"},    {ID_FILE_OPEN, "Ctrl+O"},        {ID_FILE_SAVE, "Ctrl+S"},
        {ID_EDIT_UNDO, "Ctrl+Z"},   {ID_EDIT_UNDO, "Alt+Backspace"}, {ID_EDIT_CUT, "Ctrl+X"},
        {ID_EDIT_CUT, "Shift+Del"}, {ID_EDIT_COPY, "Ctrl+C"},        {ID_EDIT_COPY, "Ctrl+Ins"},
        {ID_EDIT_PASTE, "Ctrl+V"},  {ID_EDIT_PASTE, "Shift+Ins"},    {ID_NEXT_PANE, "F6"},
        {ID_PREV_PANE, "Shift+F6"},
    };
    return keys;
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
