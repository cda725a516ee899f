#pragma once
// A headless engine working in a scratch folder whose fonts/ leads to the
// fonts the build made, so the game's ".\fonts\..." names load them.

#include <filesystem>

#include "gui_fixture.h"

class gameFontsFolderTest : public guiEngineTest {
  protected:
    void SetUp() override {
        guiEngineTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::create_directory_symlink(VELMORA_FONT_DIR, scratch.path() / "fonts");
        std::filesystem::current_path(scratch.path());
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        guiEngineTest::TearDown();
    }
    std::filesystem::path previous;
};
