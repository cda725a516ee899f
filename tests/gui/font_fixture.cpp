/*
 * Before each test, writes a white sheet and a font file naming it into the scratch folder.
 */
#include "font_fixture.h"

#include <vector>

void fontTest::SetUp() {
    guiEngineTest::SetUp();
    std::vector<std::uint32_t> sheet(64 * 32, 0xFFFFFFFF);
    // Columns 14 to 17 match the blank's entry, x 14 and width 4.
    for (int y = 0; y < 12; ++y)
        for (int x = 14; x < 18; ++x) sheet[static_cast<size_t>(y) * 64 + x] = 0xFF000000;
    // The name must match the font text's Bitmap line.
    writePicture(scratch.file("sheet.png"), 64, 32, sheet);
    fixtureFont = fontFile("fixture.fnt", fixtureFontText);
}

std::string fontTest::fontFile(const char* name, const std::string& text) {
    const std::string file = scratch.file(name);
    testing_support::writeFile(file, text);
    return file;
}
