// SPDX-License-Identifier: MIT
// The plain-text file: a version line, then one value per line in a fixed order.
#include <array>

#include "platform/HResult.h"
#include "platform/Trace.h"
#include "platform/WideNumber.h"
#include "tunecraft/ExecutableFolder.h"
#include "tunecraft/MemoryGuard.h"
#include "tunecraft/SettingKeys.h"
#include "tunecraft/StdioFileEx.h"
#include "tunecraft/Tunecraft.h"

namespace {

constexpr const char16_t* kVersion = u"1.41";
constexpr const char16_t* kFileName = u"zobex.conf";
// The number of column widths the file carries.
constexpr size_t kWrittenWidths = 6;

// When a line's value is taken: whether or not the file still has the line (it then reads as
// an empty text), only when the line exists, or only when it exists and reads above 0.
enum class LineMode { Always, IfPresent, IfPresentAndPositive };

struct TextLine {
    SettingMember member;
    LineMode mode;
};

// The lines between the first save folder and the width count.
const std::array<TextLine, 6> kLinesBeforeWidths = {{
    {&CTunecraft::m_IsDownloadVideo, LineMode::Always},
    {&CTunecraft::m_IsTransNaka, LineMode::Always},
    {&CTunecraft::m_IsTransShita, LineMode::Always},
    {&CTunecraft::m_IsTransUe, LineMode::Always},
    {&CTunecraft::m_IsOnlyNB, LineMode::Always},
    {&CTunecraft::m_WebPlayerVersion, LineMode::Always},
}};

// The lines after the widths, to the end of the file.
const std::array<TextLine, 22> kLinesAfterWidths = {{
    {&CTunecraft::m_IsRetrieveIECache, LineMode::Always},
    {&CTunecraft::m_CanJump, LineMode::Always},
    {&CTunecraft::m_FontName, LineMode::IfPresent},
    {&CTunecraft::m_WordSpacingBig, LineMode::IfPresent},
    {&CTunecraft::m_WordSpacingMedium, LineMode::IfPresent},
    {&CTunecraft::m_WordSpacingSmall, LineMode::IfPresent},
    {&CTunecraft::m_DisplayTimeNaka, LineMode::IfPresent},
    {&CTunecraft::m_LineSpacingBig, LineMode::IfPresent},
    {&CTunecraft::m_LineSpacingMedium, LineMode::IfPresent},
    {&CTunecraft::m_LineSpacingSmall, LineMode::IfPresent},
    {&CTunecraft::m_FontSizeBig, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_FontSizeMedium, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_FontSizeSmall, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_PreDefinedFontSizeBig, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_PreDefinedFontSizeMedium, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_PreDefinedFontSizeSmall, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_DisplayTimeStatic, LineMode::IfPresent},
    {&CTunecraft::m_StartFromWidthRate, LineMode::IfPresent},
    {&CTunecraft::m_DefaultVideoWidth, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_DefaultVideoHeight, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_OutputIsUTF8, LineMode::IfPresentAndPositive},
    {&CTunecraft::m_MaxDownloadingNum, LineMode::IfPresentAndPositive},
}};

int ReadInt(const CString& text) { return WideToLong(text.GetString(), nullptr, 10); }

void ReadLine(CStdioFileEx& file, CTunecraft& config, const TextLine& line) {
    CString value;
    const bool present = file.ReadString(value) != 0;
    switch (line.mode) {
        case LineMode::Always:
            break;
        case LineMode::IfPresent:
            if (!present) return;
            break;
        case LineMode::IfPresentAndPositive:
            if (!present || ReadInt(value) <= 0) return;
            break;
    }
    ApplySetting(config, line.member, value);
}

void WriteLine(CStdioFileEx& file, const CString& text) { file.WriteString(text + u"\n"); }

// True when text can stand on a line of the file and read back the same: a line break would
// split the line and shift every later one, a NUL would cut it.
bool FitsOnALine(const CString& text) {
    return text.str().find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string::npos;
}

}  // namespace

int CTunecraft::ReadConfigure(CString path) {
    return StatusUnlessOutOfMemory([&] { return ReadConfigureText(path); });
}

int CTunecraft::ReadConfigureText(const CString& path) {
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::modeRead)) return -1;
    CString line;
    file.ReadString(line);
    if (line != kVersion) return -1;

    file.ReadString(m_ServerIP);
    file.ReadString(line);
    m_SavePaths = {line};
    m_DefaultSavePathIndex = 0;
    for (const TextLine& each : kLinesBeforeWidths) ReadLine(file, *this, each);

    file.ReadString(line);
    const int widths = ReadInt(line);
    for (int i = 0; i < widths; ++i) {
        const bool present = file.ReadString(line) != 0;
        if (static_cast<size_t>(i) < m_ColumnWidths.size())
            m_ColumnWidths[i] = ReadInt(line);
        else if (!present)
            break;  // at the end every further line reads empty: nothing left to consume
    }

    for (const TextLine& each : kLinesAfterWidths) ReadLine(file, *this, each);
    file.Close();
    return 0;
}

int CTunecraft::WriteConfigure() {
    const CString firstFolder = m_SavePaths.empty() ? CString() : m_SavePaths.front();
    for (const CString* text :
         std::initializer_list<const CString*>{&m_ServerIP, &firstFolder, &m_FontName}) {
        if (FitsOnALine(*text)) continue;
        Trace(u"Error, a text holds a line break or NUL, error is %08.8lx", E_INVALIDARG);
        return -1;
    }
    CStdioFileEx file;
    if (!file.Open(GetExecutableFolder() + kFileName, CStdioFileEx::modeCreate |
                                                          CStdioFileEx::modeWrite |
                                                          CStdioFileEx::modeWriteUtf16))
        return -1;
    WriteLine(file, kVersion);
    WriteLine(file, m_ServerIP);
    WriteLine(file, firstFolder);
    for (const TextLine& each : kLinesBeforeWidths)
        WriteLine(file, FormatSetting(*this, each.member));

    CString number;
    number.Format(u"%i", static_cast<int>(kWrittenWidths));
    WriteLine(file, number);
    // Six width lines always; a column the object lacks gets its default width.
    for (size_t i = 0; i < kWrittenWidths; ++i) {
        number.Format(u"%i",
                      i < m_ColumnWidths.size() ? m_ColumnWidths[i] : kDefaultColumns[i].width);
        WriteLine(file, number);
    }

    for (const TextLine& each : kLinesAfterWidths)
        WriteLine(file, FormatSetting(*this, each.member));
    file.Close();
    return 0;
}
