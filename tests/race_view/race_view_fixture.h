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
#include "race_view_standin.h"
#include "test_support/scratch.h"

// Frame counts of the fixture's gaits 1..9 (the last frame of each is
// never shown).
inline constexpr int fixtureFrames[10] = {0, 9, 8, 8, 8, 8, 8, 12, 5, 9};

// The fixture course's waypoint line: N 100, L 1, the finish on waypoint 100
// for every distance, bends from waypoint 30 and 70, straights from 46 and
// 86; on a jumps course a fence every sixth waypoint.
std::string fixtureWaypointLine(bool jumps, bool signs);

// Writes the art, tables and waypoint files into folder.
void writeRaceArt(const std::string& folder);
void writeWaypointFile(const std::string& folder, int region, int course, const std::string& line,
                       bool secondLayout = false);
// An ARGB picture as a PNG.
void writePicture(const std::string& file, int width, int height,
                  const std::vector<std::uint32_t>& argb);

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
