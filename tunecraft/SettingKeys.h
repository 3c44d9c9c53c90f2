// SPDX-License-Identifier: MIT
// The settings that both files store one value each of, with their keys, and the default
// columns of the download list.
#pragma once

#include <array>
#include <variant>

#include "tunecraft/Tunecraft.h"

// An int, double or text member of CTunecraft.
using SettingMember = std::variant<int CTunecraft::*, double CTunecraft::*, CString CTunecraft::*>;

// A member and the name of its key in the XML file.
struct SettingKey {
    const char16_t* name;
    SettingMember member;
};

// The 26 members of the Translation group, in the order of the XML file.
extern const std::array<SettingKey, 26> kTranslationKeys;
// The flags and counts of the Download group that follow its save folders, in file order.
extern const std::array<SettingKey, 4> kDownloadKeys;
// The two flags of the Repair group.
extern const std::array<SettingKey, 2> kRepairKeys;

// A column of the companion program's download list.
struct DefaultColumn {
    const char16_t* name;
    int width;
};
// The columns of a new configuration, in column order.
extern const std::array<DefaultColumn, 8> kDefaultColumns;
// Replaces the titles and widths of config by the default columns.
void SetDefaultColumns(CTunecraft& config);

// The member's value as the files write it: "%i", "%f" (six decimals) or the text itself.
CString FormatSetting(const CTunecraft& config, const SettingMember& member);
// Sets the member from a file's text: an int as wcstol reads it in base 10, a double as wcstod
// does (no number gives 0), a text unchanged.
void ApplySetting(CTunecraft& config, const SettingMember& member, const CString& value);
// Copies the member from source to target.
void CopySetting(CTunecraft& target, const CTunecraft& source, const SettingMember& member);
