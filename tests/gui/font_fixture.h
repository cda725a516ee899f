#pragma once
// A small hand-made font whose letters are plain rectangles of a white
// sheet, so every width, break and position can be worked out by hand:
//
//   letter  w   h   pre post   counts across (w + pre + post)
//   A       8   12  1   2      11
//   B       6   10  0   1      7
//   blank   4   12  0   0      4   (drawn black)
//   ?       5   12  0   0      5
//   W       20  16  0   0      20  (the tallest: line height 16)
//
// The sheet is 64 x 32 pixels.

#include <string>

#include "gui_fixture.h"

inline constexpr const char* fixtureFontText =
    "[HGEFONT]\r\n"
    "\r\n"
    "Bitmap = sheet.png\r\n"
    "Char = \"A\", 40, 20, 3, 3, 0, 0\r\n"
    "Char = 41, 0, 0, 8, 12, 1, 2\r\n"
    "Char = 42,8,0,6,10,0,1\r\n"
    "Char = \" \", 14, 0, 4, 12, 0, 0\r\n"
    "Char = \"?\" , 18 , 0 , 5 , 12 , 0 , 0\r\n"
    "Char = \"W\", 24, 0, 20, 16, 0, 0\n"
    "Char = 1F4, 0, 0, 2, 2, 0, 0\r\n"
    "Char = \"C\", 60, 0, 10, 30, 0, 0\r\n"
    "Char = \"D\", 0, 0, 2, 2, 0\r\n"
    "Char = \"E\", 0, 0, -2, 2, 0, 0\r\n"
    "Char = \"F\", 0, 0, 2, 2, 0, 5000\r\n"
    "Char = \"\r\n"
    "Char 47, 0, 0, 2, 2, 0, 0\r\n"
    "Comment = \"H\", 0, 0, 2, 2, 0, 0\r\n";

class fontTest : public guiEngineTest {
  protected:
    void SetUp() override;
    // Writes a font file beside the sheet and returns its path.
    std::string fontFile(const char* name, const std::string& text);
    std::string fixtureFont;
};
