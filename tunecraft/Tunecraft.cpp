// SPDX-License-Identifier: MIT
#include "tunecraft/Tunecraft.h"

#include <utility>

#include "tunecraft/ExecutableFolder.h"
#include "tunecraft/SettingKeys.h"

namespace {

// The address of the server the companion program contacts unless told otherwise.
constexpr const char16_t* kDefaultServerIP = u"127.0.0.1";

}  // namespace

CTunecraft::CTunecraft(CFetchloreDoc* document)
    : m_WebPlayerVersion(1),
      m_MaxDownloadingNum(3),
      m_ServerIP(kDefaultServerIP),
      m_SavePaths{GetExecutableFolder()},
      m_DefaultSavePathIndex(0),
      m_IsDownloadVideo(1),
      m_IsRetrieveIECache(1),
      m_IsTransNaka(1),
      m_IsTransShita(1),
      m_IsTransUe(1),
      m_IsOnlyNB(0),
      m_CanJump(1),
      m_TrimEndHalfBlank(0),
      m_StartFromWidthRate(0.7),
      m_DefaultVideoWidth(512),
      m_DefaultVideoHeight(384),
      m_OutputIsUTF8(0),
      m_FontName(u"宋体"),
      m_WordSpacingBig(2),
      m_WordSpacingMedium(1),
      m_WordSpacingSmall(1),
      m_DisplayTimeNaka(3.0),
      m_DisplayTimeStatic(3.0),
      m_LineSpacingBig(5),
      m_LineSpacingMedium(10),
      m_LineSpacingSmall(6),
      m_FontSizeBig(37),
      m_FontSizeMedium(25),
      m_FontSizeSmall(15),
      m_PreDefinedFontSizeBig(37),
      m_PreDefinedFontSizeMedium(25),
      m_PreDefinedFontSizeSmall(15),
      m_IsAutoRepair(0),
      m_IsCutH263(0),
      m_IsCutFrontBlack(0),
      m_pDocument(document) {
    SetDefaultColumns(*this);
}

CTunecraft::CTunecraft(const CTunecraft& other) = default;

CTunecraft& CTunecraft::operator=(const CTunecraft& other) = default;

CTunecraft::~CTunecraft() = default;

CFetchloreDoc* CTunecraft::GetDocument() { return m_pDocument; }

void CTunecraft::AddSaveDir(CString folder) { m_SavePaths.push_back(std::move(folder)); }

CTunecraft& CTunecraft::CopyTransConfig(const CTunecraft& other) {
    for (const SettingKey& key : kTranslationKeys) CopySetting(*this, other, key.member);
    return *this;
}
