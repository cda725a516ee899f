// Lanes from the draw, the drift across lanes, the lane queries and the
// wide-running flags at the end of a race.

#include <gtest/gtest.h>

#include "race/race_traffic.h"
#include "runtime_fixture.h"
#include "world/race_recorder.h"

using namespace runtime;

// Each test starts a seeded flat race, then writes positions, lanes or counters straight into the
// global theRaceTraffic and the driver's run state and calls one lane function on them. startLive
// has to come first, since it sets the lane geometry and places the runners. endRaceRuntime drops
// the run state pointer, so ending the same race again with effect needs the pointer put back.
TEST(Lanes, ThirtyRunnersFitLanesOfElevenAndStartInTheirDraw) {
    runtimeRace r(3, 30, 8, fixtureCourse::flat);
    for (int i = 1; i <= 30; ++i) r.card.draw[i] = i;
    r.card.draw[7] = 6;  // two runners drawn in the same stall
    r.driver->startLive();
    const raceTraffic& t = theRaceTraffic;
    EXPECT_EQ(t.trackSpan, 405);
    EXPECT_EQ(t.laneWidth, 11);
    EXPECT_EQ(t.laneCount, 36);
    EXPECT_EQ(r.state().laneWidth, 11);
    r.driver->startLive();
    EXPECT_EQ(r.state().x[1], raceDriver::startX);
    EXPECT_EQ(r.state().y[1], t.trackLeft + 5);
    EXPECT_EQ(t.lane[1], 1);
    EXPECT_EQ(t.lane[6], t.lane[7]);
    EXPECT_EQ(r.state().y[6], r.state().y[7]);
}

TEST(Lanes, OneLaneChangeFromTheMiddleTakesElevenDriftSteps) {
    runtimeRace r(4, 8, 8, fixtureCourse::flat);
    r.driver->startLive();
    raceTraffic& t = theRaceTraffic;
    const int i = 3;
    // Sub-lane 5 is the middle of the eleven positions 0 to 10. A drift step moves the runner by
    // one position, so the same place in the next lane is eleven steps away.
    t.subLane[i] = t.targetSubLane[i] = 5;
    const int startLane = t.lane[i];
    t.targetLane[i] = static_cast<std::uint8_t>(startLane + 1);
    int steps = 0;
    while (!atLaneTarget(i) && steps < 100) {
        driftToLane(i);
        ++steps;
    }
    EXPECT_EQ(steps, 11);  // 660 ms at one step per 60 ms
    EXPECT_EQ(t.lane[i], startLane + 1);
    // Lanes count from 1, so lane L begins at (L - 1) * laneWidth; for the new lane startLane + 1
    // that is startLane whole widths.
    EXPECT_EQ(r.state().y[i], startLane * t.laneWidth + t.trackLeft + 5);
}

TEST(Lanes, QueriesAnswerOutsideTheLanes) {
    runtimeRace r(5, 6, 8, fixtureCourse::flat);
    r.driver->startLive();
    // A lane off either edge answers with a distance of 1, as if somebody were right in front.
    EXPECT_EQ(nearestInLane(1, 0), 1);
    EXPECT_EQ(nearestInLane(1, theRaceTraffic.laneCount + 1), 1);
    EXPECT_FALSE(laneOccupants(1, 0, false));
    // Every runner starts level, so none is ahead in any lane.
    EXPECT_EQ(nearestInLane(1, theRaceTraffic.lane[2]), 99999);
}

TEST(Lanes, OccupantListHoldsTenOfABunchedField) {
    runtimeRace r(6, 16, 8, fixtureCourse::flat);
    r.driver->startLive();
    raceTraffic& t = theRaceTraffic;
    for (int i = 2; i <= 16; ++i) {
        r.state().x[i] = r.state().x[1];
        t.lane[i] = t.targetLane[i] = 4;
    }
    EXPECT_FALSE(laneOccupants(1, 4, false));
    // The count runs on past the list: all 15 others are counted, but only runners 2 to 11 are
    // stored. A loop over the list has to stop at occupantCapacity, not at the count.
    EXPECT_EQ(t.laneOccupantCount, 15);
    for (int k = 0; k < raceTraffic::occupantCapacity; ++k) EXPECT_EQ(t.laneOccupantList[k], k + 2);
}

TEST(Lanes, ThirdsAndHalvesOfTheTrack) {
    runtimeRace r(7, 4, 8, fixtureCourse::flat);
    r.driver->startLive();
    const raceTraffic& t = theRaceTraffic;
    const int third = t.trackSpan / 3;
    r.state().y[1] = t.trackLeft;
    EXPECT_EQ(trackThird(1, false), 0);
    EXPECT_TRUE(isInnerHalf(1));
    r.state().y[1] = t.trackLeft + third;
    EXPECT_EQ(trackThird(1, false), 1);
    EXPECT_EQ(trackThird(1, true), 0);  // the wide margin keeps it inside
    // The wide margin narrows the middle third from both sides. With a span of 405 a third is 135,
    // so this point lies at 260: short of 270, yet given to the outer third, and past the half at
    // 202.
    r.state().y[1] = t.trackLeft + 2 * third - 10;
    EXPECT_EQ(trackThird(1, true), 2);
    EXPECT_FALSE(isInnerHalf(1));
}

TEST(Lanes, WideRunningIsFlaggedOnlyForALiveRaceRunWide) {
    runtimeRace r(8, 6, 8, fixtureCourse::flat);
    r.driver->startLive();
    raceTraffic& t = theRaceTraffic;
    for (int i = 1; i <= 6; ++i) {
        t.wideCount[i] = 4;
        t.wideSum[i] = 4 * i;  // average lanes 1..6
    }
    endRaceRuntime();
    EXPECT_EQ(theIncidents.ranWide[6], 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(theIncidents.ranWide[i], i >= t.laneCount / 3 ? 1 : 0);

    t.wideSum[6] = 20;  // largest average 5: nobody
    t.pRunState = &r.state();  // each end below stands for another race's
    endRaceRuntime();
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(theIncidents.ranWide[i], 0);

    // A replay leaves the flags alone: the 1 set here stays, and runner 6 gets none although its
    // average is now 40 / 4 = 10.
    theIncidents.ranWide[2] = 1;
    t.wideSum[6] = 40;
    r.state().replay = 1;
    t.pRunState = &r.state();
    endRaceRuntime();
    EXPECT_EQ(theIncidents.ranWide[2], 1);
    EXPECT_EQ(theIncidents.ranWide[6], 0);
}

TEST(Lanes, AnEndedRaceLeavesNoRunStateForTheNextSettledRace) {
    runtimeRace r(8, 6, 8, fixtureCourse::flat);
    r.driver->startLive();
    ASSERT_NE(theRaceTraffic.pRunState, nullptr);
    endRaceRuntime();
    EXPECT_EQ(theRaceTraffic.pRunState, nullptr);
    EXPECT_FALSE(isClose(1, 2, 0));
    endRaceRuntime();  // a race settled at once ends the runtime too
    EXPECT_EQ(theRaceTraffic.pRunState, nullptr);
}
