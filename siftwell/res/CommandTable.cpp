#include "res/CommandTable.h"

#include "res/CommandIds.h"

const std::vector<CommandRes>& CommandTable() {
    static const std::vector<CommandRes> table = {
        // File
        {ID_FILE_NEW, u"&New\tCtrl+N", u"Create a new document\nNew", "Ctrl+N", 0},
        {ID_FILE_OPEN, u"&Open...\tCtrl+O", u"Open an existing document\nOpen", "Ctrl+O", 1},
        {ID_FILE_SAVE, u"&Save\tCtrl+S", u"Save the active document\nSave", "Ctrl+S", 2},
        {ID_FILE_SAVE_AS, u"Save &As...", u"Save the active document with a new name\nSave As",
         nullptr, -1},
        {ID_FILE_EXPORT_SUBTITLES, u"导出字幕(&E)...",
         u"Write the ticked comments as an ASS subtitle file\nExport Subtitles", nullptr, -1},
        {ID_SAVE_QUERY_AS_RULES, u"保存查询为规则文件(&R)...",
         u"Save the current query chain as a rule file\nSave Query as Rules", nullptr, -1},
        // On the toolbar only, never enabled; named so that the customisation dialog lists it.
        {ID_FILE_PRINT, nullptr, u"Printing is not available\nPrint", nullptr, 6},
        {ID_FILE_MRU_FILE1, u"Recent File", u"Open this document", nullptr, -1},
        {ID_FILE_MRU_FILE1 + 1, nullptr, u"Open this document", nullptr, -1},
        {ID_FILE_MRU_FILE1 + 2, nullptr, u"Open this document", nullptr, -1},
        {ID_FILE_MRU_FILE1 + 3, nullptr, u"Open this document", nullptr, -1},
        {ID_APP_EXIT, u"E&xit", u"Quit the application; prompts to save documents\nExit", nullptr,
         -1},
        // Edit
        {ID_EDIT_UNDO, u"&Undo\tCtrl+Z", u"Undo the last action\nUndo", "Ctrl+Z; Alt+Backspace",
         16},
        {ID_EDIT_REDO, u"&Redo\tCtrl+Y", u"Redo the previously undone action\nRedo",
         "Ctrl+Y; Ctrl+Shift+Z", 17},
        {ID_EDIT_CUT, u"Cu&t\tCtrl+X", u"Cut the selection and put it on the Clipboard\nCut",
         "Ctrl+X; Shift+Del", 3},
        {ID_EDIT_COPY, u"&Copy\tCtrl+C", u"Copy the selection and put it on the Clipboard\nCopy",
         "Ctrl+C; Ctrl+Ins", 4},
        {ID_EDIT_PASTE, u"&Paste\tCtrl+V", u"Insert Clipboard contents\nPaste", "Ctrl+V; Shift+Ins",
         5},
        {ID_QUERY_NEW, u"Query", u"New Query", nullptr, 12},
        {ID_QUERY_CONTINUE, u"Continue Query", u"Continue query in last results", nullptr, 13},
        {ID_EDIT_FIND, u"&Find\tCtrl+F", u"Type a query value\nFind", "Ctrl+F", -1},
        {ID_MERGE_REPEATS, u"合并重复弹幕(&M)...",
         u"Keep one of the comments repeated within a few seconds\nMerge Repeated Comments",
         nullptr, -1},
        {ID_APPLY_RULE_FILE, u"应用规则文件(&L)...",
         u"Run the rules of a rule file as queries\nApply Rule File", nullptr, -1},
        {ID_SELECT_DESELECT, u"Select/DeSelect", u"Select/Deselect", nullptr, 19},
        {ID_SHIFT_SUBS, u"ShiftSubs", u"Shift Subs in time", nullptr, -1},
        {ID_TICK_ROWS, u"&Tick", u"Tick the selected comments\nTick", nullptr, -1},
        {ID_UNTICK_ROWS, u"&Untick", u"Untick the selected comments\nUntick", nullptr, -1},
        {ID_FILTER_ON_TEXT, u"&Filter on This Text",
         u"Show only the comments that contain the text of this one\nFilter on This Text", nullptr,
         -1},
        // The query controls and their placeholders on the toolbar
        {ID_QUERY_CONDITION_PLACEHOLDER, nullptr, u"Select Query Condition", nullptr, 14},
        {ID_QUERY_VALUE_PLACEHOLDER, nullptr, u"Input query value", nullptr, 15},
        {ID_QUERY_CONDITION_COMBO, nullptr, u"Select query condition", nullptr, -1},
        {ID_QUERY_VALUE_EDIT, nullptr, u"Input query value", nullptr, -1},
        // View
        {ID_VIEW_STATUS_BAR, u"&Status Bar", u"Show or hide the status bar\nToggle Status Bar",
         nullptr, -1},
        {ID_VIEW_CAPTION_BAR, u"&Caption Bar", u"Show or hide the caption bar\nToggle Caption Bar",
         nullptr, -1},
        {ID_VIEW_TIMELINE, u"&Timeline", u"Show or hide the timeline\nToggle Timeline", nullptr,
         -1},
        {ID_VIEW_PREVIEW, u"&Preview", u"Show or hide the subtitle preview\nPreview", nullptr, -1},
        {ID_VIEW_APPLOOK_WIN_2000, u"Windows &2000", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_OFF_XP, u"Office &XP", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_WIN_XP, u"&Windows XP", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_OFF_2003, u"Office 200&3", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_VS_2005, u"Visual Studio.NET 200&5", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_OFF_2007_BLUE, u"&Blue Style", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_OFF_2007_BLACK, u"B&lack Style", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_OFF_2007_SILVER, u"&Silver Style", nullptr, nullptr, -1},
        {ID_VIEW_APPLOOK_OFF_2007_AQUA, u"&Aqua Style", nullptr, nullptr, -1},
        {ID_VIEW_LANGUAGE_SYSTEM, u"&Follow System",
         u"Show Siftwell in the language of the system from the next start\nFollow System", nullptr,
         -1},
        {ID_VIEW_LANGUAGE_CHINESE, u"中文", u"Show Siftwell in Chinese from the next start\n中文",
         nullptr, -1},
        {ID_VIEW_LANGUAGE_ENGLISH, u"English",
         u"Show Siftwell in English from the next start\nEnglish", nullptr, -1},
        {ID_VIEW_ALL_SUBS, u"View All Subs", u"View All Subs", nullptr, 18},
        {ID_VIEW_SMALLICON, nullptr, u"Display items by using small icons.\nSmall Icons", nullptr,
         8},
        {ID_VIEW_LARGEICON, nullptr, u"Display items by using large icons.\nLarge Icons", nullptr,
         7},
        {ID_VIEW_LIST, nullptr, u"Displays items in a list.\nList", nullptr, 9},
        {ID_VIEW_DETAILS, nullptr,
         u"Displays detailed information about each item in the window.\nDetails", nullptr, 10},
        {ID_NEXT_PANE, nullptr, u"Switch to the next window pane\nNext Pane", "F6", -1},
        {ID_PREV_PANE, nullptr, u"Switch back to the previous window pane\nPrevious Pane",
         "Shift+F6", -1},
        // Tools and Help
        {ID_TOOLS_CONVERSION_SETTINGS, u"字幕转换设置(&C)...",
         u"Edit the settings of the subtitle conversion\nConversion Settings", nullptr, -1},
        {ID_APP_ABOUT, u"&About Siftwell...",
         u"Display program information, version number and copyright\nAbout", nullptr, 11},
    };
    return table;
}

const CommandRes* FindCommand(unsigned id) {
    for (const CommandRes& row : CommandTable())
        if (row.id == id) return &row;
    return nullptr;
}
