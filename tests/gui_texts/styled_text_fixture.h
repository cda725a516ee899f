#pragma once
// The game's six fonts and 42 text styles, loaded as the game loads them.

#include <string>

#include "game_fonts_fixture.h"
#include "gui/text_styles.h"

class styledTextTest : public gameFontsFolderTest {
  protected:
    void SetUp() override {
        gameFontsFolderTest::SetUp();
        fonts.loadFonts();
        fonts.defineGameStyles();
    }
    std::int32_t widthIn(int style, const std::string& text) {
        std::int32_t w = 0;
        fonts.style(style).measure(text.c_str(), &w);
        return w;
    }

    guiFontSet fonts;
};
