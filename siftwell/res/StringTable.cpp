#include "res/StringTable.h"

#include <unordered_map>

#include "res/CommandIds.h"

const char16_t* LoadResString(unsigned id) {
    static const std::unordered_map<unsigned, const char16_t*> table = {
        {IDR_MAINFRAME,
         u"Siftwell\n\nSiftwell\nSiftwell Files (*.xml)\n.xml\nSiftwell.Document\n"
         u"Siftwell.Document"},
        {IDS_STANDARD_TOOLBAR, u"Standard"},
        {IDS_CUSTOMIZE, u"Customize..."},
        {IDS_CAPTION_TEXT, u"This is a caption bar where a message can be presented to the user."},
        {IDS_CAPTION_IMAGE_TIP, u"Important"},
        {IDS_CAPTION_IMAGE_TEXT, u"Here is an informational message for the user."},
        {IDS_EDIT_MENU, u"Edit"},
        {IDS_APP_TITLE, u"Siftwell"},
        {IDS_IDLE_MESSAGE, u"Ready"},
        {IDS_INDICATOR_CAPS, u"CAP"},
        {IDS_INDICATOR_NUM, u"NUM"},
        {IDS_INDICATOR_SCRL, u"SCRL"},
        {ID_QUERY_CONDITION_COMBO, u"Select query condition"},
        {ID_QUERY_VALUE_EDIT, u"Input query value"},
        {ID_QUERY_CONDITION_PLACEHOLDER, u"Select Query Condition"},
        {ID_QUERY_VALUE_PLACEHOLDER, u"Input query value"},
        {ID_QUERY_NEW, u"New Query"},
        {ID_QUERY_CONTINUE, u"Continue query in last results"},
        {ID_VIEW_ALL_SUBS, u"View All Subs"},
        {ID_SELECT_DESELECT, u"Select/Deselect"},
        {ID_SHIFT_SUBS, u"Shift Subs in time"},
        {ID_FILE_EXPORT_SUBTITLES,
         u"Write the ticked comments as an ASS subtitle file\nExport Subtitles"},
        {ID_TOOLS_CONVERSION_SETTINGS,
         u"Edit the settings of the subtitle conversion\nConversion Settings"},
        {ID_VIEW_PREVIEW, u"Show or hide the subtitle preview\nPreview"},
        {ID_MERGE_REPEATS,
         u"Keep one of the comments repeated within a few seconds\nMerge Repeated Comments"},
        {ID_APPLY_RULE_FILE, u"Run the rules of a rule file as queries\nApply Rule File"},
        {ID_SAVE_QUERY_AS_RULES,
         u"Save the current query chain as a rule file\nSave Query as Rules"},
        {ID_VIEW_CAPTION_BAR, u"Show or hide the caption bar\nToggle Caption Bar"},
        {ID_VIEW_TIMELINE, u"Show or hide the timeline\nToggle Timeline"},
        {ID_FILE_NEW, u"Create a new document\nNew"},
        {ID_FILE_OPEN, u"Open an existing document\nOpen"},
        {ID_FILE_SAVE, u"Save the active document\nSave"},
        {ID_FILE_SAVE_AS, u"Save the active document with a new name\nSave As"},
        {ID_FILE_MRU_FILE1, u"Open this document"},
        {ID_FILE_MRU_FILE1 + 1, u"Open this document"},
        {ID_FILE_MRU_FILE1 + 2, u"Open this document"},
        {ID_FILE_MRU_FILE1 + 3, u"Open this document"},
        {ID_APP_EXIT, u"Quit the application; prompts to save documents\nExit"},
        {ID_EDIT_UNDO, u"Undo the last action\nUndo"},
        {ID_EDIT_REDO, u"Redo the previously undone action\nRedo"},
        {ID_EDIT_CUT, u"Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_COPY, u"Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_PASTE, u"Insert Clipboard contents\nPaste"},
        {ID_APP_ABOUT, u"Display program information, version number and copyright\nAbout"},
        {ID_VIEW_STATUS_BAR, u"Show or hide the status bar\nToggle Status Bar"},
        {ID_VIEW_SMALLICON, u"Display items by using small icons.\nSmall Icons"},
        {ID_VIEW_LARGEICON, u"Display items by using large icons.\nLarge Icons"},
        {ID_VIEW_LIST, u"Displays items in a list.\nList"},
        {ID_VIEW_DETAILS, u"Displays detailed information about each item in the window.\nDetails"},
        {ID_NEXT_PANE, u"Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, u"Switch back to the previous window pane\nPrevious Pane"},
    };
    auto it = table.find(id);
    return it == table.end() ? u"" : it->second;
}
