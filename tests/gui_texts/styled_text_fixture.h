#pragma once
// A headless engine with the game's six fonts and 42 text styles loaded as
// the game loads them: from ".\fonts\" under the current folder, which the
// fixture points at the fonts the build made.

#include <filesystem>

#include "gui/text_styles.h"
#include "gui_fixture.h"

class styledTextTest : public guiEngineTest {
  protected:
    void SetUp() override {
        guiEngineTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::create_directory_symlink(VELMORA_FONT_DIR, scratch.path() / "fonts");
        std::filesystem::current_path(scratch.path());
        fonts.loadFonts();
        fonts.defineGameStyles();
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        guiEngineTest::TearDown();
    }
    std::int32_t widthIn(int style, const std::string& text) {
        std::int32_t w = 0;
        fonts.style(style).measure(text.c_str(), &w);
        return w;
    }

    guiFontSet fonts;
    std::filesystem::path previous;
};
