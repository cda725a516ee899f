// A runner ridden by the player: its jump commands at the obstacles, its lane
// commands and the ride indicators shown to the player.

#include <gtest/gtest.h>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"

TEST(Ridden, JumpAndLaneCommandsOfTheRiddenRunner) {
    int commands = 0;
    int answered = 0;
    int laneMoves = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        runtimeRace r(seed, 10, 20, fixtureCourse::fences);
        r.card.tactic[1] = 9;
        r.entrants[1].trainer.referenceNumber = 141;
        r.entrants[1].trainer.isPlayer = true;
        r.driver->startLive();
        ASSERT_NE(theRace.manualRunnerFlags[1], 0);
        raceRunState& rs = r.state();
        int lastLane = theRaceTraffic.targetLane[1];
        while (r.driver->frame()) {
            // The player holds a jump key ready for the obstacle ahead, and
            // steers now and then.
            if (rs.jumpCommand[1] == 0 && rs.takeOffReached[1] == 0 &&
                theObstacleTracker.count > 0) {
                rs.jumpCommand[1] = static_cast<std::uint8_t>(1 + (commands % 7));
                ++commands;
            }
            if (rs.jumpResult[1] >= 1 && rs.jumpResult[1] <= 3) ++answered;
            if (rs.clock % 1536 == 0) rs.manualLaneCommand[1] = 1 + (rs.clock / 1536) % 2;
            if (theRaceTraffic.targetLane[1] != lastLane) ++laneMoves;
            lastLane = theRaceTraffic.targetLane[1];
            ASSERT_GE(rs.staminaIndicator[1], 1);
            ASSERT_LE(rs.staminaIndicator[1], 5);
            ASSERT_LE(rs.paceIndicator[1], 4);
        }
        EXPECT_TRUE(r.driver->finished);
    }
    EXPECT_GT(commands, 0);
    EXPECT_GT(answered, 0);
    EXPECT_GT(laneMoves, 0);
}
