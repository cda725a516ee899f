#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "glyph_sheet.h"

namespace {

renderedLetter inked(int code, int left, int top, int advance, int w, int h) {
    renderedLetter l;
    l.code = code;
    l.left = left;
    l.top = top;
    l.advance = advance;
    l.inkWidth = w;
    l.inkHeight = h;
    l.coverage.assign(static_cast<size_t>(w) * h, 255);
    return l;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(GlyphSheet, LettersSpanTheLineHeightOnACommonBaseline) {
    const std::vector<renderedLetter> letters = {
        inked('A', 1, 10, 12, 9, 10),  // stands on the baseline
        inked('g', 0, 6, 9, 8, 10),    // reaches 4 below it, past the descender
        inked('j', -1, 6, 4, 4, 10),   // ink left of the pen
        inked(' ', 0, 0, 5, 0, 0),     // no ink at all
    };
    const glyphSheet sheet = packGlyphSheet(letters, 11, 3, "f.png");
    // Line height: 11 above the baseline, 4 below (the g).
    const std::vector<std::string> expected = {
        "[HGEFONT]",
        "Bitmap = f.png",
        "Char = 41, 2, 2, 10, 15, 0, 2",  // the cell starts at the pen: 1 + 9 wide
        "Char = 67, 14, 2, 8, 15, 0, 1",
        "Char = 6A, 24, 2, 4, 15, -1, 1",  // drawn from its ink, one left of the pen
        "Char = 20, 30, 2, 5, 15, 0, 0",
    };
    EXPECT_EQ(linesOf(sheet.description), expected);
    EXPECT_EQ(sheet.width, 512);
    EXPECT_EQ(sheet.height, 32);
    auto at = [&](int x, int y) { return sheet.alpha[static_cast<size_t>(y) * sheet.width + x]; };
    EXPECT_EQ(at(2, 3), 0);    // A's left bearing stays clear
    EXPECT_EQ(at(3, 3), 255);  // its ink's top-left: 11 - 10 below the cell's top
    EXPECT_EQ(at(3, 2), 0);
    EXPECT_EQ(at(14, 7), 255);  // g's ink begins 11 - 6 down
    EXPECT_EQ(at(14, 16), 255);
    EXPECT_EQ(at(14, 17), 0);
    for (int y = 2; y < 17; ++y)
        for (int x = 30; x < 35; ++x) EXPECT_EQ(at(x, y), 0);
}

TEST(GlyphSheet, AFullShelfStartsANewRow) {
    std::vector<renderedLetter> letters;
    for (int c = 0; c < 30; ++c) letters.push_back(inked(0x41 + c, 0, 8, 20, 20, 8));
    const glyphSheet sheet = packGlyphSheet(letters, 8, 2, "f.png");
    const std::vector<std::string> lines = linesOf(sheet.description);
    // 23 cells of 20 with their gaps fit across 512 pixels.
    EXPECT_EQ(lines[2 + 22], "Char = 57, 486, 2, 20, 10, 0, 0");
    EXPECT_EQ(lines[2 + 23], "Char = 58, 2, 14, 20, 10, 0, 0");
    EXPECT_EQ(sheet.height, 32);
}
