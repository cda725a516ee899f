#pragma once
// Runs a race through the race runtime without drawing it: each frame does
// what the race view does on a virtual clock of 48 ms frames (the clock, the
// frame step, the next section with its simulation step, the obstacle
// tracker's shift, and bringing down the followers of a runner shown to
// fall). The course's section facts come from a small fixture per course
// kind in place of the view's waypoints.

#include <cstdint>
#include <vector>

#include "race/race_card.h"
#include "race/race_runtime.h"

class raceReplayRecord;

// The facts of one section that the view hands to updateRaceSection.
struct sectionFacts {
    std::uint8_t bendAhead = 0;
    std::uint8_t onBend = 0;
    std::uint8_t reroute = 0;
    int rerouteValue = 0;
    std::uint8_t obstacle = 0;
    std::uint8_t pushWide = 0;
    int difficulty = 0;
    int terrainKind = 0;
    int obstacleKind = 0;
    int waypointIndex = 0;
    std::uint8_t lateReshuffle = 0;
};

enum class fixtureCourse { flat, hurdles, fences };

// Sections 1..sections of a course of the kind (element 0 unused): bends a
// third and two thirds of the way round, obstacles every furlong and a half
// over hurdles and every furlong and a quarter over fences, rises and dips
// on the jumps courses, and a clear run-in.
std::vector<sectionFacts> fixtureSections(fixtureCourse kind, int sections);

class raceDriver {
  public:
    static constexpr int frameMs = 48;
    static constexpr int trackTop = 130;
    static constexpr int trackBottom = 455;
    static constexpr int spriteOffset = 50;
    static constexpr int viewWidthPixels = 1024;
    static constexpr int runnerLength = 100;
    static constexpr int startX = 200;
    // The start of a race run right to left, mirrored across the view.
    static constexpr int mirroredStartX = viewWidthPixels - startX;
    static constexpr int frameRate = 60;

    // The race must outlive the driver; its course kind follows the fixture.
    raceDriver(raceCard& race, fixtureCourse kind);

    // A live race: set-up, planning, step 0, the runtime's start and the
    // first section.
    void startLive();
    // A recorded race shown again: its plan and events from the record, no
    // simulation step.
    void startReplay(const raceReplayRecord& record);
    // One frame; false once the last section has closed.
    bool frame();
    // Frames until the last section has closed; the frame count.
    int runToFinish();

    // The live race's outcome and events, as result processing keeps it.
    void storeRecord(raceReplayRecord& record) const;

    raceCard& card;
    fixtureCourse fixture;
    // 0 left to right, 1 right to left; set before the start.
    int direction = 0;
    std::vector<sectionFacts> sections;
    raceRunState state;
    raceStepTable table;
    runtimeCardView view;
    runtimeCourseView courseFacts;
    plainRuntimeRunner runners[runnerSlots];
    int targetScroll = 0;
    int frameScroll = 0;
    bool finished = false;

  private:
    int firstX() const { return direction == 0 ? startX : mirroredStartX; }
    void setUpView();
    void copyStep(int step);
    void openSection();
    void showFalls();
};
