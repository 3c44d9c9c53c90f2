// SPDX-License-Identifier: MIT
// The 34 single-value members of CTunecraft, for tables of cases over every member.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tunecraft/Tunecraft.h"

using Member = std::variant<int CTunecraft::*, double CTunecraft::*, CString CTunecraft::*>;

struct MemberRow {
    const char* name;
    Member member;
    bool translation;  // one of the 26 members that CopyTransConfig copies
};

inline const std::vector<MemberRow>& AllMembers() {
    static const std::vector<MemberRow> rows = {
        {"m_WebPlayerVersion", &CTunecraft::m_WebPlayerVersion, true},
        {"m_MaxDownloadingNum", &CTunecraft::m_MaxDownloadingNum, false},
        {"m_ServerIP", &CTunecraft::m_ServerIP, false},
        {"m_DefaultSavePathIndex", &CTunecraft::m_DefaultSavePathIndex, false},
        {"m_IsDownloadVideo", &CTunecraft::m_IsDownloadVideo, false},
        {"m_IsRetrieveIECache", &CTunecraft::m_IsRetrieveIECache, false},
        {"m_IsTransNaka", &CTunecraft::m_IsTransNaka, true},
        {"m_IsTransShita", &CTunecraft::m_IsTransShita, true},
        {"m_IsTransUe", &CTunecraft::m_IsTransUe, true},
        {"m_IsOnlyNB", &CTunecraft::m_IsOnlyNB, true},
        {"m_CanJump", &CTunecraft::m_CanJump, true},
        {"m_TrimEndHalfBlank", &CTunecraft::m_TrimEndHalfBlank, true},
        {"m_StartFromWidthRate", &CTunecraft::m_StartFromWidthRate, true},
        {"m_DefaultVideoWidth", &CTunecraft::m_DefaultVideoWidth, true},
        {"m_DefaultVideoHeight", &CTunecraft::m_DefaultVideoHeight, true},
        {"m_OutputIsUTF8", &CTunecraft::m_OutputIsUTF8, true},
        {"m_FontName", &CTunecraft::m_FontName, true},
        {"m_WordSpacingBig", &CTunecraft::m_WordSpacingBig, true},
        {"m_WordSpacingMedium", &CTunecraft::m_WordSpacingMedium, true},
        {"m_WordSpacingSmall", &CTunecraft::m_WordSpacingSmall, true},
        {"m_DisplayTimeNaka", &CTunecraft::m_DisplayTimeNaka, true},
        {"m_DisplayTimeStatic", &CTunecraft::m_DisplayTimeStatic, true},
        {"m_LineSpacingBig", &CTunecraft::m_LineSpacingBig, true},
        {"m_LineSpacingMedium", &CTunecraft::m_LineSpacingMedium, true},
        {"m_LineSpacingSmall", &CTunecraft::m_LineSpacingSmall, true},
        {"m_FontSizeBig", &CTunecraft::m_FontSizeBig, true},
        {"m_FontSizeMedium", &CTunecraft::m_FontSizeMedium, true},
        {"m_FontSizeSmall", &CTunecraft::m_FontSizeSmall, true},
        {"m_PreDefinedFontSizeBig", &CTunecraft::m_PreDefinedFontSizeBig, true},
        {"m_PreDefinedFontSizeMedium", &CTunecraft::m_PreDefinedFontSizeMedium, true},
        {"m_PreDefinedFontSizeSmall", &CTunecraft::m_PreDefinedFontSizeSmall, true},
        {"m_IsAutoRepair", &CTunecraft::m_IsAutoRepair, false},
        {"m_IsCutH263", &CTunecraft::m_IsCutH263, false},
        {"m_IsCutFrontBlack", &CTunecraft::m_IsCutFrontBlack, false},
    };
    return rows;
}

// The member's value as text, for comparisons and messages.
inline std::string Show(const CTunecraft& config, const Member& member) {
    return std::visit(
        [&](auto m) -> std::string {
            const auto& value = config.*m;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, CString>)
                return '"' + value.ToUtf8() + '"';
            else
                return std::to_string(value);
        },
        member);
}

// Gives every single-value member a value of its own that no default has (row i gets one
// built from i and seed).
inline void SetDistinctValues(CTunecraft& config, int seed) {
    int i = 0;
    for (const MemberRow& row : AllMembers()) {
        ++i;
        std::visit(
            [&](auto m) {
                auto& value = config.*m;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, CString>)
                    value = CString::FromUtf8("text " + std::to_string(seed * 100 + i));
                else if constexpr (std::is_same_v<T, double>)
                    value = seed * 100 + i + 0.25;
                else
                    value = seed * 100 + i;
            },
            row.member);
    }
}

inline std::vector<std::string> Texts(const std::vector<CString>& list) {
    std::vector<std::string> texts;
    for (const CString& text : list) texts.push_back(text.ToUtf8());
    return texts;
}

// Every member but the document pointer, one line each, for whole-object comparisons.
inline std::string Dump(const CTunecraft& config) {
    std::string dump;
    for (const MemberRow& row : AllMembers())
        dump += std::string(row.name) + " " + Show(config, row.member) + "\n";
    for (const std::string& path : Texts(config.m_SavePaths)) dump += "path " + path + "\n";
    for (const std::string& name : Texts(config.m_ColumnNames)) dump += "column " + name + "\n";
    for (int width : config.m_ColumnWidths) dump += "width " + std::to_string(width) + "\n";
    return dump;
}
