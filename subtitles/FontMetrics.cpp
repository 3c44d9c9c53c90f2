// SPDX-License-Identifier: MIT
#include "subtitles/FontMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <string>
#include <vector>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/CString.h"
#include "subtitles/CommentText.h"

// The fonts fontconfig lists for the family, best first, each opened on first use.
struct CFontMetrics::Fonts {
    struct Font {
        std::string file;
        int index = 0;
        FcCharSet* charset = nullptr;  // owned by the font set
        FT_Face face = nullptr;
        bool failed = false;
    };

    FT_Library library = nullptr;
    FcFontSet* set = nullptr;
    std::vector<Font> fonts;
    std::u16string familyUsed;
    std::vector<Font> emoji;  // none, or the emoji font
    FcFontSet* emojiSet = nullptr;

    Fonts(const std::u16string& family, const std::string& language,
          const std::u16string& emojiFamily)
        : familyUsed(family) {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
        if (!FcInit()) return;
        std::string name = CString(family).ToUtf8();
        if (!IsInstalled(name)) {
            std::string replacement = MatchedFamily(name, language);
            if (!replacement.empty()) {
                name = replacement;
                familyUsed = CString::FromUtf8(name).str();
            }
        }
        set = Sort(name, language);
        if (set) AddFonts(set, fonts);
        const std::string emojiName = CString(emojiFamily).ToUtf8();
        if (!emojiName.empty() && IsInstalled(emojiName)) {
            emojiSet = Sort(emojiName, {});
            if (emojiSet) AddFonts(emojiSet, emoji);
            if (emoji.size() > 1) emoji.resize(1);
        }
    }

    static FcPattern* Pattern(const std::string& family, const std::string& language) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (!language.empty())
            FcPatternAddString(pattern, FC_LANG,
                               reinterpret_cast<const FcChar8*>(language.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        return pattern;
    }

    // The family of fontconfig's best match; empty when there is none.
    static std::string MatchedFamily(const std::string& family, const std::string& language) {
        FcPattern* pattern = Pattern(family, language);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        std::string name;
        FcChar8* value = nullptr;
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
            name = reinterpret_cast<const char*>(value);
        if (match) FcPatternDestroy(match);
        return name;
    }

    // True when fontconfig's best match for family is a font of that family (in any of its
    // names), or family is one of fontconfig's generic names.
    static bool IsInstalled(const std::string& family) {
        for (const char* generic : {"sans-serif", "serif", "monospace", "sans", "mono"})
            if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                                   reinterpret_cast<const FcChar8*>(generic)) == 0)
                return true;
        FcPattern* pattern = Pattern(family, {});
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        bool found = false;
        FcChar8* value = nullptr;
        for (int i = 0;
             match && !found && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch;
             ++i)
            found =
                FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
        if (match) FcPatternDestroy(match);
        return found;
    }

    static FcFontSet* Sort(const std::string& family, const std::string& language) {
        FcPattern* pattern = Pattern(family, language);
        FcResult result;
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        return sorted;
    }

    static void AddFonts(FcFontSet* set, std::vector<Font>& fonts) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            Font font;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            font.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &font.index);
            FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &font.charset);
            fonts.push_back(font);
        }
    }

    ~Fonts() {
        for (std::vector<Font>* list : {&fonts, &emoji})
            for (Font& font : *list)
                if (font.face) FT_Done_Face(font.face);
        if (set) FcFontSetDestroy(set);
        if (emojiSet) FcFontSetDestroy(emojiSet);
        if (library) FT_Done_FreeType(library);
    }

    // The face of font, opened with the size metrics the renderer uses: the Windows ascent
    // and descent of the OS/2 table, when the font has them, make up the font size.
    FT_Face FaceOf(Font& font) {
        if (font.face || font.failed || !library) return font.face;
        if (FT_New_Face(library, font.file.c_str(), font.index, &font.face) != 0) {
            font.face = nullptr;
            font.failed = true;
            return nullptr;
        }
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(font.face, FT_SFNT_OS2));
        if (os2 &&
            static_cast<short>(os2->usWinAscent) + static_cast<short>(os2->usWinDescent) != 0) {
            font.face->ascender = static_cast<short>(os2->usWinAscent);
            font.face->descender = static_cast<short>(-static_cast<short>(os2->usWinDescent));
            font.face->height = static_cast<short>(font.face->ascender - font.face->descender);
        }
        return font.face;
    }

    // The first font that has codePoint, or null; for emoji the emoji font first.
    FT_Face FaceFor(char32_t codePoint) {
        if (!emoji.empty() && IsEmoji(codePoint))
            if (FT_Face face = FaceIn(emoji, codePoint)) return face;
        return FaceIn(fonts, codePoint);
    }

    FT_Face FaceIn(std::vector<Font>& list, char32_t codePoint) {
        for (Font& font : list) {
            if (font.charset && !FcCharSetHasChar(font.charset, codePoint)) continue;
            if (FT_Face face = FaceOf(font)) return face;
        }
        return nullptr;
    }
};

CFontMetrics::CFontMetrics(const std::u16string& family, const std::string& language,
                           const std::u16string& emojiFamily)
    : m_fonts(std::make_unique<Fonts>(family, language, emojiFamily)) {}

const std::u16string& CFontMetrics::FamilyUsed() const { return m_fonts->familyUsed; }

bool CFontMetrics::HasEmojiFont() const { return !m_fonts->emoji.empty(); }

CFontMetrics::~CFontMetrics() = default;

std::string CFontMetrics::PrimaryFile() const {
    return m_fonts->fonts.empty() ? std::string() : m_fonts->fonts.front().file;
}

double CFontMetrics::Advance(char32_t codePoint, int sizePx) {
    FT_Face face = m_fonts->FaceFor(codePoint);
    if (!face) return sizePx;
    FT_Size_RequestRec request = {};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(sizePx) * 64;
    if (FT_Request_Size(face, &request) != 0) return sizePx;
    const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return sizePx;
    return static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
}

bool CFontMetrics::IsInstalled(const std::u16string& family) {
    return FcInit() && Fonts::IsInstalled(CString(family).ToUtf8());
}
