#pragma once
// Packs rendered letters into one glyph sheet and describes them in the
// game's "[HGEFONT]" font format.
//
// The format has no vertical offset per letter: every letter is drawn on the
// same y. So each letter's rectangle spans the whole line height, with the
// ink placed on a common baseline inside it.
// A "Baseline" line gives the rows from a rectangle's top to that baseline.

#include <cstdint>
#include <string>
#include <vector>

struct renderedLetter {
    int code = 0;      // byte of the game's texts (0..255)
    int left = 0;      // pen to the ink's left edge, pixels (may be negative)
    int top = 0;       // baseline to the ink's top row, pixels (upwards)
    int advance = 0;   // pen advance, pixels
    int inkWidth = 0;  // coverage bitmap size
    int inkHeight = 0;
    std::vector<std::uint8_t> coverage;  // inkWidth x inkHeight, 0..255
};

struct glyphSheet {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // width x height coverage of white ink
    std::string description;          // the ".fnt" text
};

// ascender and descender (both positive, pixels) set the common baseline;
// a letter reaching beyond them makes the line taller. bitmapName is the name
// the description gives for the sheet (it must hold no blank).
glyphSheet packGlyphSheet(const std::vector<renderedLetter>& letters, int ascender, int descender,
                          const std::string& bitmapName);
