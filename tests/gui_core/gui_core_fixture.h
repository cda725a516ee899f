#pragma once
// A headless run of the toolkit for each test: a scratch run folder (the
// current folder while the test runs) holding stand-in pictures and the
// game's fonts, the test clock, and one GUI manager on a 1024 x 768 engine.
// Frames run in the frame loop's order: the pass, frameInput, the build or
// the update, the second-key click, cursor and tip, the end of the frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "test_support/scratch.h"

class guiCoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the manager (fonts loaded) once the run folder is ready; the
    // display mode and set-up block are those of the test.
    void startManager(std::uint8_t displayMode = 0);

    // The screen to build on the next frame: its backdrop painted, then build.
    void showScreen(screenId screen, std::function<void()> build);
    // Runs frames; update runs in the screen update's place with the frame
    // number (from 0), unless button 10 or Escape went back, or button 29
    // home. Input injected during frame k arrives in frame k + 1.
    void runFrames(int count, const std::function<void(int)>& update = {});

    // Input, arriving at the start of the next frame.
    void moveTo(float x, float y) { injectMouseMove(engine, x, y); }
    void press(int key) { injectKey(engine, key, true); }
    void release(int key) { injectKey(engine, key, false); }
    void tap(int key) {
        press(key);
        release(key);
    }
    void clickAt(float x, float y) {
        moveTo(x, y);
        injectMouseButton(engine, 1, true);
        injectMouseButton(engine, 1, false);
    }

    // The screen picture as a PNG under <build>/artifacts/screens/.
    void screenshot(const std::string& name);
    std::uint32_t screenPixel(int x, int y);
    std::string file(const std::string& name) const { return (run.path() / name).string(); }

    frameInput& input() { return gameSetupBlock.input; }

    hgeEngine* engine = nullptr;
    std::unique_ptr<guiManager> gui;
    testing_support::scratchFolder run;
    std::function<void()> pendingBuild;

  private:
    std::filesystem::path previous;
};

// Colour channels of an ARGB pixel.
inline int redOf(std::uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
inline int greenOf(std::uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int blueOf(std::uint32_t c) {
    return static_cast<int>(c & 0xFF);
}

// A tiny WAV (8-bit mono silence of the given length).
void writeTinyWav(const std::string& path, int milliseconds);
