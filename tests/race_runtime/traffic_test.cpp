// Lane changes, tracking, chains and hold-ups.

#include <gtest/gtest.h>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"
#include "world/race_recorder.h"

using namespace runtime;

namespace {

// A race with its runners so far apart that no one hinders another, so each test can bring
// together just the runners it needs. The tests then write lanes, links or positions into
// theRaceTraffic and the run state, call one traffic function, and read back the same globals and
// the live recorder's event counts.
struct trafficRace : runtimeRace {
    trafficRace() : runtimeRace(51, 8, 10, fixtureCourse::flat) {
        // The draws 2, 4 up to 16 keep a free stall between neighbours. They have to be set before
        // startLive, which turns them into lanes, whereas the positions are set after it because
        // it puts everybody on the start line.
        for (int i = 1; i <= 8; ++i) card.draw[i] = 2 * i;
        driver->startLive();
        // Spread the field out so nobody is in anybody's way.
        for (int i = 1; i <= 8; ++i) state().x[i] = 200 + 400 * i;
    }
};

}  // namespace

TEST(Traffic, AnInwardMoverCannotTurnOutwardUntilItsDirectionClears) {
    trafficRace r;
    raceTraffic& t = theRaceTraffic;
    const int lane = t.lane[3];
    ASSERT_TRUE(changeLane(3, lane - 1, false, false, false));
    EXPECT_EQ(t.laneMoveDir[3], 1);
    // The move is finished by hand and the frame's mark cleared, so that the direction of the last
    // move is the only thing left to refuse the next one.
    t.movedThisFrame[3] = 0;
    t.lane[3] = t.targetLane[3];
    t.subLane[3] = t.targetSubLane[3];
    EXPECT_FALSE(changeLane(3, lane, false, false, false));
    EXPECT_TRUE(changeLane(3, lane, false, true, false));  // forced
    t.laneMoveDir[3] = 0;
    t.movedThisFrame[3] = 0;
    t.lane[3] = t.targetLane[3];
    t.subLane[3] = t.targetSubLane[3];
    EXPECT_TRUE(changeLane(3, lane + 1, false, false, false));
}

TEST(Traffic, ChangesToTheSameLaneOrOffTheTrackRecordNothing) {
    trafficRace r;
    raceTraffic& t = theRaceTraffic;
    const int before = liveRaceRecorder.count(0);
    // The change is forced in all three calls, so the refusal comes from the lane itself: the one
    // already aimed at, or one outside 1 to laneCount.
    EXPECT_FALSE(changeLane(2, t.targetLane[2], false, true, false));
    EXPECT_FALSE(changeLane(2, 0, false, true, false));
    EXPECT_FALSE(changeLane(2, t.laneCount + 1, false, true, false));
    EXPECT_EQ(liveRaceRecorder.count(0), before);
    ASSERT_TRUE(changeLane(2, t.lane[2] + 1, false, false, false));
    EXPECT_EQ(liveRaceRecorder.count(0), before + 1);
    EXPECT_GE(t.targetSubLane[2], 0);
    EXPECT_LT(t.targetSubLane[2], t.laneWidth);
}

TEST(Traffic, AChainOfThreeKeepsItsGapsFromTheFront) {
    trafficRace r;
    raceTraffic& t = theRaceTraffic;
    raceRunState& rs = r.state();
    t.tracking[2] = 1;
    t.trackGap[2] = 100;
    t.tracking[3] = 2;
    t.trackGap[3] = 90;
    t.tracking[4] = 3;
    t.trackGap[4] = 80;
    rs.x[1] = 1000;
    // The chain has to be placed from the front, because each runner's place is taken from the new
    // place of the one before it. Placed before runner 3 had moved from 1400, runner 4 would land
    // at 1320 instead of 730.
    placeTrackingChains();
    EXPECT_EQ(rs.x[2], 900);
    EXPECT_EQ(rs.x[3], 810);
    EXPECT_EQ(rs.x[4], 730);
    // A ring of runners tracking each other is placed once and ends.
    t.tracking[1] = 4;
    placeTrackingChains();
}

TEST(Traffic, StartingToTrackKeepsTheGapAndRecordsIt) {
    trafficRace r;
    raceTraffic& t = theRaceTraffic;
    raceRunState& rs = r.state();
    rs.x[5] = rs.x[6] - 50;
    startTracking(5, 6, 99999);
    EXPECT_EQ(t.tracking[5], 6);
    EXPECT_EQ(t.trackGap[5], 50);
    EXPECT_EQ(t.trackCount[5], 1);
    EXPECT_EQ(rs.overtookOnFlat[5], 1);
    const raceEvent* e = liveRaceRecorder.getEvent(5, liveRaceRecorder.count(5));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->move, 3);
    // In a tracking event laneOffs holds the number of the runner being tracked.
    EXPECT_EQ(e->laneOffs, 6);
    // A runner that fell tracks nobody.
    theRace.incidentRows[1][7] = 3;
    startTracking(7, 8, 99999);
    EXPECT_EQ(t.tracking[7], 0);
}

TEST(Traffic, AHoldUpCostsPlanExceptInTheLastSection) {
    trafficRace r;
    raceRunState& rs = r.state();
    const int s = rs.currentSection;
    const int before = theRace.stepPlan[4][s + 1];
    holdUp(4);
    // The cost falls on the next section, as the current one is already being run, and the
    // division drops any remainder. The current section is only marked, in stepCode.
    EXPECT_EQ(theRace.stepPlan[4][s + 1], before - theRaceTraffic.closeDistance / 4);
    EXPECT_EQ(rs.holdUpClock[4], static_cast<int>(rs.clock));
    EXPECT_EQ(theRaceTraffic.pStepTable->stepCode[4][s], 1);

    // In the last section there is no later plan to take the cost from, so the hold-up changes no
    // plan and records no event.
    rs.currentSection = rs.sectionCount;
    const int last = theRace.stepPlan[4][rs.sectionCount + 1];
    const int events = liveRaceRecorder.count(4);
    holdUp(4);
    EXPECT_EQ(theRace.stepPlan[4][rs.sectionCount + 1], last);
    EXPECT_EQ(liveRaceRecorder.count(4), events);
}
