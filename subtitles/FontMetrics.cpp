#include "subtitles/FontMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <string>
#include <vector>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/CString.h"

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

    explicit Fonts(const std::u16string& family) {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
        if (!FcInit()) return;
        FcPattern* pattern = FcPatternCreate();
        const std::string name = CString(family).ToUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        if (!set) return;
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
        for (Font& font : fonts)
            if (font.face) FT_Done_Face(font.face);
        if (set) FcFontSetDestroy(set);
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

    // The first font that has codePoint, or null.
    FT_Face FaceFor(char32_t codePoint) {
        for (Font& font : fonts) {
            if (font.charset && !FcCharSetHasChar(font.charset, codePoint)) continue;
            if (FT_Face face = FaceOf(font)) return face;
        }
        return nullptr;
    }
};

CFontMetrics::CFontMetrics(const std::u16string& family)
    : m_fonts(std::make_unique<Fonts>(family)) {}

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
