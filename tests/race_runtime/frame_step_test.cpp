// The frame step: placing runners, the loss shown after an obstacle, the
// replayed events, the run-out and the result codes at the finish.

#include <gtest/gtest.h>

#include <cstring>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"
#include "world/race_recorder.h"
#include "world/race_replay_record.h"

using namespace runtime;

TEST(FrameStep, ARunnerWithoutCorrectionIsWhereItsRunPutsIt) {
    runtimeRace r(31, 10, 10, fixtureCourse::flat);
    r.driver->startLive();
    raceRunState& rs = r.state();
    int checked = 0;
    while (r.driver->frame()) {
        if (rs.clock == rs.sectionStartTime) continue;  // a section just opened
        for (int i = 1; i <= 10; ++i) {
            // Runners still being moved to their place, or following another course than their
            // plain run, are left out, as the formula does not hold for them.
            if (theRaceTraffic.startCorrection[i] != 0 || theRaceTraffic.tracking[i] != 0) continue;
            // The product is cut to whole pixels before it is added: a run of 75 at progress 0.5
            // adds 37.
            EXPECT_EQ(rs.x[i],
                      rs.sectionStartX[i] + static_cast<int>(rs.runPixels[i] * rs.progress));
            ++checked;
        }
    }
    // Guards against the skips above leaving nothing to compare.
    EXPECT_GT(checked, 1000);
}

TEST(FrameStep, ALossIsShownThreePixelsAtATime) {
    runtimeRace r(32, 4, 8, fixtureCourse::hurdles);
    r.driver->startLive();
    raceRunState& rs = r.state();
    rs.obstaclePassed[2] = 1;
    // A loss of 10 is taken off in parts of 3, 3, 3 and 1, so the last frame applies only what
    // remains. The applied total and the shortened run must agree.
    theRaceTraffic.obstacleLoss[2] = 10;
    const float start = rs.runPixels[2];
    int applied[4];
    for (int k = 0; k < 4; ++k) {
        r.driver->frame();
        applied[k] = theRaceTraffic.lossApplied[2];
    }
    EXPECT_EQ(applied[0], 3);
    EXPECT_EQ(applied[1], 6);
    EXPECT_EQ(applied[2], 9);
    EXPECT_EQ(applied[3], 10);
    EXPECT_FLOAT_EQ(rs.runPixels[2], start - 10);
}

TEST(FrameStep, TheRunOutChangesOnlyTheCamera) {
    runtimeRace r(33, 6, 6, fixtureCourse::flat);
    r.driver->startLive();
    r.driver->runToFinish();
    raceRunState& rs = r.state();
    // The section after the last one is the run-out, where the runners' places are already final.
    ASSERT_EQ(rs.currentSection, rs.sectionCount + 1);
    int x[runnerSlots];
    std::memcpy(x, rs.x, sizeof x);
    const int camera = rs.camera;
    // The clock is advanced by hand and the step called directly, so exactly one step lies between
    // the two comparisons.
    rs.clock += 48;
    raceFrameStep();
    EXPECT_EQ(0, std::memcmp(x, rs.x, sizeof x));
    EXPECT_NE(rs.camera, camera);
}

TEST(FrameStep, ReplayedEventsFallDueByTheirTime) {
    runtimeRace r(34, 6, 8, fixtureCourse::flat);
    r.driver->startLive();
    r.driver->runToFinish();
    raceReplayRecord record;
    r.driver->storeRecord(record);
    // The recorded events are dropped, so only the two added below can set a hold-up.
    record.pRecorder->clear();
    // A hold-up 400 ms into section 7, and one its section never reaches.
    record.pRecorder->setStartTime(1000);
    record.pRecorder->addEvent(2, 1400, 7, 5, 0, 0, 0);
    record.pRecorder->addEvent(3, 10000, 7, 5, 0, 0, 0);
    r.driver->startReplay(record);
    raceRunState& rs = r.state();
    while (rs.currentSection < 7) r.driver->frame();
    const std::uint32_t opened = rs.sectionStartTime;
    // -1 marks a hold-up that has not come yet.
    rs.holdUpClock[2] = rs.holdUpClock[3] = -1;
    while (rs.currentSection == 7) {
        const std::uint32_t before = rs.clock;
        r.driver->frame();
        // Leaves before the checks, because the frame that closes section 7 also releases runner
        // 3's event.
        if (rs.currentSection != 7) break;
        if (rs.clock - opened < 400) {
            EXPECT_EQ(rs.holdUpClock[2], -1);
        }
        // True only in the frame that crosses the 400 ms mark, where the hold-up must carry that
        // frame's clock.
        if (rs.holdUpClock[2] != -1 && before - opened < 400) {
            EXPECT_EQ(rs.holdUpClock[2], static_cast<int>(rs.clock));
        }
        EXPECT_EQ(rs.holdUpClock[3], -1);
    }
    EXPECT_GE(rs.holdUpClock[2], static_cast<int>(opened + 400));
    // An event its section never reaches is not lost: it falls due as the section closes, at the
    // time the next one opens.
    EXPECT_EQ(static_cast<std::uint32_t>(rs.holdUpClock[3]),
              rs.sectionStartTime);  // the last frame of 7
}

TEST(FrameStep, RidingTacticCodesOverrideTheOthers) {
    runtimeRace r(35, 5, 8, fixtureCourse::flat);
    r.driver->startLive();
    while (r.state().currentSection < r.state().sectionCount) r.driver->frame();
    // Set in the last section, before the finish settles the codes. Runners 1 and 3 also carry the
    // young horse flag, and runner 3 a temperament of 0, yet the tactics 1, 2 and 4 decide and
    // give 3, 4 and 5.
    r.card.tactic[1] = 1;
    theRace.youngHorseFlag[1] = 1;
    r.card.tactic[2] = 2;
    r.card.tactic[3] = 4;
    theRace.youngHorseFlag[3] = 1;
    r.entrants[3].temperament = 0;
    r.card.temperament[3] = 0;
    r.driver->runToFinish();
    EXPECT_EQ(theRace.runnerResultCode[1], 3);
    EXPECT_EQ(theRace.runnerResultCode[2], 4);
    EXPECT_EQ(theRace.runnerResultCode[3], 5);
}
