#pragma once
// A headless engine, fonts and fixture art for the race view's tests: small
// pictures of every kind the view opens, frame folders, the three offset
// tables and a waypoint file, written into a scratch run folder that the
// test works in.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/text_styles.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "race_view/race_view.h"
#include "race_art.h"
#include "race_view_standin.h"
#include "test_support/scratch.h"

// The race view's clock in the tests (whole milliseconds of the fixture's frames).
void setTestClock(double ms);
double testClockNow();

// Whether the fixture's frames draw (a scene on the screen) or only run.
extern bool frameDrawing;

class raceViewTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A race of the kind set up for the view, the art loaded.
    standInRaceGame& makeRace(unsigned seed, int runners, int furlongs, standInCourse kind,
                              int direction = 0, int courseId = 7);
    // Frames of the engine's loop at fps (the test clock moves with them):
    // each draws the race view, then body(frame number) runs and may inject
    // input for the next frame; true from body, or limit frames, stops.
    // The number of frames run.
    int runFrames(int limit, const std::function<bool(int)>& body, int fps = 60);
    void key(int k);
    void capture(const std::string& name);

    hgeEngine* engine = nullptr;
    testing_support::scratchFolder scratch;
    std::filesystem::path previousFolder;
    guiFontSet fonts;
    std::unique_ptr<gfxImage> canvas;
    std::unique_ptr<standInRaceGame> game;
    recordingRaceSound sound;
};
