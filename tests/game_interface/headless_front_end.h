#pragma once
// A front end without display that plays races as the race view's quick
// result does: the race prepared, set up and started through the game
// interface, run by 48 ms frames of the runtime's frame step with each
// section opened through the interface, the finish handed back, the result
// settled and the day moved on. Besides the game interface it uses only the
// run state, the frame step and the section fixtures of the race library.

#include <cstdint>
#include <memory>
#include <vector>

#include "game_interface/game_engine.h"
#include "game_interface/race_control.h"
#include "race/race_driver.h"
#include "race/race_runtime.h"

namespace front_end {

struct raceRun {
    raceRunState state;
    raceStepTable steps;
    std::vector<sectionFacts> sections;
    int targetScroll = 0;
    int frameScroll = 0;
    int frames = 0;
    int falls = 0;
    bool finished = false;
};

// The view's geometry, as the race driver has it.
inline constexpr int trackTop = raceDriver::trackTop;
inline constexpr int trackBottom = raceDriver::trackBottom;
inline constexpr int viewWidthPixels = raceDriver::viewWidthPixels;
inline constexpr int runnerLength = raceDriver::runnerLength;
inline constexpr int spriteOffset = raceDriver::spriteOffset;
inline constexpr int startX = raceDriver::startX;

inline void openSection(gameEngine& g, raceRun& run) {
    const int s = run.state.currentSection;
    g.simulateRaceStep(s, 0, 4, run.steps);
    const sectionFacts& f = run.sections[static_cast<std::size_t>(s)];
    g.planRaceSegment(0, f.bendAhead, f.onBend, 0, f.reroute, f.rerouteValue, f.obstacle,
                      f.pushWide, f.difficulty, f.terrainKind, f.obstacleKind, f.waypointIndex,
                      f.lateReshuffle);
}

// The runners the runtime shows falling are handed back as falls.
inline void showFalls(gameEngine& g, raceRun& run, int runners) {
    for (int i = 1; i <= runners; ++i) {
        raceRunState& rs = run.state;
        if (rs.fell[i] != 0) continue;
        if (rs.obstacleStateCopyA[i] != 4 && rs.obstacleStateCopyA[i] != 5) continue;
        rs.fell[i] = 1;
        rs.jumpPhase[i] = 8;
        ++run.falls;
        g.handleFaller(i);
    }
}

// The race prepared by prepareNextRace (or a gallop trial set up), run to
// its line. furlongs, runners, going and kind are the race card's.
inline std::unique_ptr<raceRun> runPreparedRace(gameEngine& g, meetingTable& table, int furlongs,
                                                int runners, int going, fixtureCourse kind,
                                                raceCardView* card, courseView* courseRecord) {
    auto run = std::make_unique<raceRun>();
    raceRunState& rs = run->state;
    rs.sectionCount = furlongs * 4;
    rs.going = going;
    rs.lineX = startX;
    g.initRaceTraffic(trackTop, viewWidthPixels, trackBottom, runnerLength, spriteOffset, startX,
                      &run->steps, card, &rs, courseRecord, 0);
    // Nobody rides a race settled without the view.
    g.prepareRace(0, 0, 0);
    run->sections = fixtureSections(kind, rs.sectionCount);
    g.startRaceRun(run->steps, table, 0, rs, &run->targetScroll, &run->frameScroll, raceDriver::frameRate);
    rs.currentSection = 1;
    openSection(g, *run);
    const int frameCap = 1000000;
    while (!run->finished && run->frames < frameCap) {
        ++run->frames;
        rs.clock = std::min(rs.clock + static_cast<std::uint32_t>(raceDriver::frameMs), rs.sectionEndTime);
        raceFrameStep();
        if (rs.clock == rs.sectionEndTime) {
            ++rs.currentSection;
            if (rs.currentSection <= rs.sectionCount) {
                openSection(g, *run);
            } else {
                run->finished = true;
            }
        }
        rs.lineX -= run->frameScroll;
        g.shiftGapTracker();
        showFalls(g, *run, runners);
    }
    const int noOffsets[31] = {};
    const int noFrames[31] = {};
    g.setFinishLineValues(noOffsets, noFrames);
    return run;
}

}  // namespace front_end
