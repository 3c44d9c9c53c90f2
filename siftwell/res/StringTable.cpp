// SPDX-License-Identifier: MIT
#include "res/StringTable.h"

#include <unordered_map>

#include "res/CommandIds.h"
#include "res/CommandTable.h"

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
    };
    auto it = table.find(id);
    if (it != table.end()) return it->second;
    const CommandRes* command = FindCommand(id);
    return command && command->prompt ? command->prompt : u"";
}
