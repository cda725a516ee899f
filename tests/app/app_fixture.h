#pragma once
// The application in-process: a run folder of the build's generated files
// (fixture race art where the build has none yet), a private user folder,
// the engine on SDL's dummy drivers with the manual clock, and frames run
// through the program's own callbacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "test_support/scratch.h"

// Links every entry of from into to, merging folders both hold.
void mergeLinks(const std::filesystem::path& from, const std::filesystem::path& to);

// The shared run folder of this test process.
const std::filesystem::path& appRunFolder();

class appTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // startUp over a fresh user folder; bd.i 0 (windowed) unless told.
    void start(int displayModeByte = 0);
    // Frames through onFrame; before each, body(frame) may inject input.
    // Stops when body answers true, the program quits, or after limit frames.
    // Answers the frames run.
    int runFrames(int limit, const std::function<bool(int)>& body = nullptr);
    // Frames until the screen is current and built.
    bool runUntilScreen(int screen, int limit);
    // Start-up, loading and the splash to the title.
    void startToTitle();
    // A game of n players (two warm-up days) shown in the office.
    void startGameToOffice(int players, int schedule = 1);
    // The centre of the office menu entry id.
    void clickMenu(int id);
    void click(float x, float y);
    void key(int k);
    void screenshot(const std::string& name);
    std::string userFile(const std::string& name) const;

    testing_support::scratchFolder scratch;
    std::filesystem::path previousFolder;
    bool started = false;

  public:
    bool quitSeen = false;
};
