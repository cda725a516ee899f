/*
 * Holds the game's fonts and numbered text styles, built from two constant tables. Fonts are
 * loaded first, then each style is tied to a font holder with a size and a colour. Styles are
 * looked up by number, and a number out of range gives style 1 instead of failing. The defined
 * colours are stored separately so that a recoloured style can be put back.
 */
#include "gui/text_styles.h"

const gameFontFile gameFontFiles[guiFontSet::fontCount] = {
    {1, ".\\fonts\\dejv_cond16.fnt", 18},  {2, ".\\fonts\\arial18.fnt", 18},
    {3, ".\\fonts\\comicbook18.fnt", 18},  {4, ".\\fonts\\quil22.fnt", 16},
    {5, ".\\fonts\\timesroman28.fnt", 28}, {6, ".\\fonts\\arialr28.fnt", 28},
};

// Styles that differ only by number (7, 10 and 15; 8, 11 and 17) are kept
// apart: screens name them by number and tables pick cell styles by colour.
const gameStyleEntry gameStyles[guiFontSet::styleCount] = {
    {1, 1, 16, 0xFF000000},  {2, 1, 16, 0xFFFFFFFF},  {3, 1, 16, 0xFFFAFA00},
    {4, 1, 16, 0xFFB4B4B4},  {5, 1, 16, 0xFFFFC700},  {6, 1, 16, 0xFFFF0000},
    {7, 1, 13, 0xFFFFFFFF},  {8, 1, 13, 0xFFFF0000},  {9, 1, 13, 0xFFFFD2DC},
    {10, 1, 13, 0xFFFFFFFF}, {11, 1, 13, 0xFFFF0000}, {12, 1, 14, 0xFFA4DDE6},
    {13, 6, 28, 0xFFA4DDE6}, {14, 1, 14, 0xFFA4DDE6}, {15, 1, 13, 0xFFFFFFFF},
    {16, 1, 13, 0xFFFAFA00}, {17, 1, 13, 0xFFFF0000}, {18, 1, 13, 0xFFFFA21D},
    {19, 1, 13, 0xFF8C8CFF}, {20, 1, 13, 0xFF00F000}, {21, 1, 13, 0xFFFC0FB9},
    {22, 1, 13, 0xFFFF23D2}, {23, 1, 13, 0xFFFFC700}, {24, 3, 18, 0xFFFFFFFF},
    {25, 3, 14, 0xFFFFFFFF}, {26, 3, 18, 0xFFB4B4B4}, {27, 3, 18, 0xFFFF0000},
    {28, 3, 18, 0xFFFF23D2}, {29, 3, 16, 0xFF000000}, {30, 1, 15, 0xFF000000},
    {31, 2, 12, 0xFFFFFFFF}, {32, 2, 12, 0xFF0000FF}, {33, 2, 12, 0xFFFC0FB9},
    {34, 2, 12, 0xFF000000}, {35, 4, 12, 0xFF000000}, {36, 4, 12, 0xFFFF0000},
    {37, 5, 20, 0xFF000000}, {38, 5, 28, 0xFF000000}, {39, 2, 10, 0xFF000000},
    {40, 2, 10, 0xFFFFFFFF}, {41, 1, 16, 0xFF00F000}, {42, 1, 13, 0xFF000000},
};

guiFontSet::~guiFontSet() {
    for (guiFontHolder& h : holders) h.unload();
}

void guiFontSet::loadFonts() {
    for (const gameFontFile& f : gameFontFiles)
        holders[f.holder].load(f.fileName, 0xFF000000, f.nativeSize);
    // Needs the loop above to be finished, since a sized sheet takes its name and scale from the
    // loaded font. Style 35 asks for size 12 of font 4, native 16, and so adds a sheet for scale
    // 0.75; style 13 uses its font's native size and adds none.
    for (const gameStyleEntry& s : gameStyles) holders[s.font].loadSizedSheet(s.size);
}

// Numbers outside the ranges are ignored. One slot above styleCount is accepted, beyond those the
// table fills.
void guiFontSet::defineStyle(int n, int fontHolder, std::int32_t size, std::uint32_t colour) {
    if (n < 1 || n > styleCount + 1 || fontHolder < 1 || fontHolder > fontCount) return;
    styles[n].define(size, colour, &holders[fontHolder]);
    if (n > highest) highest = n;
    colours[n] = colour;
}

void guiFontSet::defineGameStyles() {
    for (const gameStyleEntry& s : gameStyles) defineStyle(s.style, s.font, s.size, s.colour);
}

guiTextStyle& guiFontSet::style(int n) {
    return styles[n >= 0 && n <= styleCount + 1 ? n : 1];
}

// Stricter than style(): slot 0 and the extra slot above styleCount also fall back to style 1
// here.
guiTextStyle& guiFontSet::currentStyle() {
    return styles[current >= 1 && current <= styleCount ? current : 1];
}

// Undoes a temporary colour change by setting the colour given to defineStyle again.
void guiFontSet::restoreColour(int n) {
    if (n >= 0 && n <= styleCount + 1) styles[n].setColour(colours[n]);
}

std::uint32_t guiFontSet::definedColour(int n) const {
    return n >= 0 && n <= styleCount + 1 ? colours[n] : 0;
}
