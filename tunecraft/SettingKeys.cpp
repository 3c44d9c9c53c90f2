// SPDX-License-Identifier: MIT
#include "tunecraft/SettingKeys.h"

#include "platform/WideNumber.h"

const std::array<SettingKey, 26> kTranslationKeys = {{
    {u"WebPlayerVersion", &CTunecraft::m_WebPlayerVersion},
    {u"IsTransNaka", &CTunecraft::m_IsTransNaka},
    {u"IsTransShita", &CTunecraft::m_IsTransShita},
    {u"IsTransUe", &CTunecraft::m_IsTransUe},
    {u"IsOnlyNB", &CTunecraft::m_IsOnlyNB},
    {u"CanJump", &CTunecraft::m_CanJump},
    {u"TrimEndHalfBlank", &CTunecraft::m_TrimEndHalfBlank},
    {u"FontName", &CTunecraft::m_FontName},
    {u"WordSpacingBig", &CTunecraft::m_WordSpacingBig},
    {u"WordSpacingMedium", &CTunecraft::m_WordSpacingMedium},
    {u"WordSpacingSmall", &CTunecraft::m_WordSpacingSmall},
    {u"LineSpacingBig", &CTunecraft::m_LineSpacingBig},
    {u"LineSpacingMedium", &CTunecraft::m_LineSpacingMedium},
    {u"LineSpacingSmall", &CTunecraft::m_LineSpacingSmall},
    {u"FontSizeBig", &CTunecraft::m_FontSizeBig},
    {u"FontSizeMedium", &CTunecraft::m_FontSizeMedium},
    {u"FontSizeSmall", &CTunecraft::m_FontSizeSmall},
    {u"PreDefinedFontSizeBig", &CTunecraft::m_PreDefinedFontSizeBig},
    {u"PreDefinedFontSizeMedium", &CTunecraft::m_PreDefinedFontSizeMedium},
    {u"PreDefinedFontSizeSmall", &CTunecraft::m_PreDefinedFontSizeSmall},
    {u"DisplayTimeNaka", &CTunecraft::m_DisplayTimeNaka},
    {u"DisplayTimeStatic", &CTunecraft::m_DisplayTimeStatic},
    {u"StartFromWidthRate", &CTunecraft::m_StartFromWidthRate},
    {u"DefaultVideoWidth", &CTunecraft::m_DefaultVideoWidth},
    {u"DefaultVideoHeight", &CTunecraft::m_DefaultVideoHeight},
    {u"OutputIsUTF8", &CTunecraft::m_OutputIsUTF8},
}};

const std::array<SettingKey, 4> kDownloadKeys = {{
    {u"IsDownloadVideo", &CTunecraft::m_IsDownloadVideo},
    {u"IsRetrieveIECache", &CTunecraft::m_IsRetrieveIECache},
    {u"MaxDownloaingNum", &CTunecraft::m_MaxDownloadingNum},
    {u"IsAutoRepair", &CTunecraft::m_IsAutoRepair},
}};

const std::array<SettingKey, 2> kRepairKeys = {{
    {u"IsCutH263", &CTunecraft::m_IsCutH263},
    {u"IsCutFrontBlack", &CTunecraft::m_IsCutFrontBlack},
}};

const std::array<DefaultColumn, 8> kDefaultColumns = {{
    {u"任务状态", 20},
    {u"原始地址", 200},
    {u"保存名称", 150},
    {u"保存目录", 500},
    {u"开始时间", 100},
    {u"结束时间", 100},
    {u"下载速度", 100},
    {u"下载进度", 100},
}};

void SetDefaultColumns(CTunecraft& config) {
    config.m_ColumnWidths.clear();
    config.m_ColumnNames.clear();
    for (const DefaultColumn& column : kDefaultColumns) {
        config.m_ColumnWidths.push_back(column.width);
        config.m_ColumnNames.emplace_back(column.name);
    }
}

namespace {

// Overloads for std::visit, one per member type.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14, used for fuzzing).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

CString FormatSetting(const CTunecraft& config, const SettingMember& member) {
    CString text;
    std::visit(Overloaded{
                   [&](int CTunecraft::*m) { text.Format(u"%i", config.*m); },
                   [&](double CTunecraft::*m) { text.Format(u"%f", config.*m); },
                   [&](CString CTunecraft::*m) { text = config.*m; },
               },
               member);
    return text;
}

void ApplySetting(CTunecraft& config, const SettingMember& member, const CString& value) {
    std::visit(
        Overloaded{
            [&](int CTunecraft::*m) { config.*m = WideToLong(value.GetString(), nullptr, 10); },
            [&](double CTunecraft::*m) { config.*m = WideToDouble(value.GetString()); },
            [&](CString CTunecraft::*m) { config.*m = value; },
        },
        member);
}

void CopySetting(CTunecraft& target, const CTunecraft& source, const SettingMember& member) {
    std::visit([&](auto m) { target.*m = source.*m; }, member);
}
