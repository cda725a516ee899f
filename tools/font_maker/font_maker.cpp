// font_maker FACE PIXEL_SIZE OUT.fnt OUT.png
//
// Renders a TrueType or OpenType face at a pixel size into a sheet of
// antialiased white letters on transparency, and writes the ".fnt"
// description that names the sheet. The letters are the bytes the game's
// texts use: printable ASCII and the Windows Western code page above it
// (the pound sign is byte 0xA3).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "glyph_sheet.h"
#include "png_writer.h"

namespace {

// Bytes 0x80..0x9F of the Windows Western code page; 0 where it has none.
constexpr unsigned windowsHighBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned unicodeOf(int byte) {
    if (byte >= 0x80 && byte < 0xA0) return windowsHighBlock[byte - 0x80];
    if (byte == 0xA0) return 0x20;  // no-break space draws as a blank
    return static_cast<unsigned>(byte);
}

int roundedPixels(FT_Pos value26_6) {
    return static_cast<int>(std::lround(value26_6 / 64.0));
}

int fail(const std::string& message) {
    std::fprintf(stderr, "font_maker: %s\n", message.c_str());
    return 1;
}

bool writeText(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail("usage: font_maker FACE PIXEL_SIZE OUT.fnt OUT.png");
    const std::string facePath = argv[1];
    const int pixelSize = std::atoi(argv[2]);
    const std::string fntPath = argv[3];
    const std::string pngPath = argv[4];
    if (pixelSize < 4 || pixelSize > 256) return fail("pixel size must be 4..256");
    const std::string bitmapName = std::filesystem::path(pngPath).filename().string();
    if (bitmapName.find(' ') != std::string::npos) return fail("sheet name must hold no blank");

    FT_Library library;
    if (FT_Init_FreeType(&library)) return fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(library, facePath.c_str(), 0, &face)) return fail("cannot open " + facePath);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)))
        return fail("cannot size " + facePath);

    std::vector<renderedLetter> letters;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code == 0x7F) continue;
        const unsigned unicode = unicodeOf(code);
        if (unicode == 0) continue;
        const FT_UInt index = FT_Get_Char_Index(face, unicode);
        if (index == 0 && unicode != 0x20) continue;  // the face lacks it: the game shows "?"
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        renderedLetter l;
        l.code = code;
        l.left = slot->bitmap_left;
        l.top = slot->bitmap_top;
        l.advance = roundedPixels(slot->advance.x);
        l.inkWidth = static_cast<int>(bitmap.width);
        l.inkHeight = static_cast<int>(bitmap.rows);
        l.coverage.resize(static_cast<size_t>(l.inkWidth) * l.inkHeight);
        for (int row = 0; row < l.inkHeight; ++row)
            for (int col = 0; col < l.inkWidth; ++col)
                l.coverage[static_cast<size_t>(row) * l.inkWidth + col] =
                    bitmap.buffer[row * bitmap.pitch + col];
        letters.push_back(std::move(l));
    }
    const int ascender = roundedPixels(face->size->metrics.ascender);
    const int descender = -roundedPixels(face->size->metrics.descender);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const glyphSheet sheet = packGlyphSheet(letters, ascender, descender, bitmapName);
    if (!writeWhiteAlphaPng(pngPath, sheet.width, sheet.height, sheet.alpha))
        return fail("cannot write " + pngPath);
    if (!writeText(fntPath, sheet.description)) return fail("cannot write " + fntPath);
    return 0;
}
