// The obstacle tracker, outcomes at obstacles, falls that bring down the
// runners behind, and runners stopped behind a slower one.

#include <gtest/gtest.h>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"
#include "world/race_recorder.h"

using namespace runtime;

// The tracker is checked alone with hand-made distances, while the rest runs seeded races through
// the driver. Falls are set up by writing who tracks whom and calling runnerFell, which marks the
// followers in the run state and the incident rows and adds their events to the live recorder.
// Outcomes left to chance are summed over many seeds and only have to occur at all.
TEST(ObstacleTracker, HoldsTheLastTenNewestLast) {
    obstacleTracker t;
    t.setUp(0, 500, 1000, 70, 100);
    EXPECT_EQ(t.farLimit, 800);
    for (int k = 1; k <= 11; ++k) {
        t.record(k, k * 10, k);
        t.shift(100);
    }
    EXPECT_EQ(t.count, 10);
    EXPECT_EQ(t.numbers[1], 2);
    EXPECT_EQ(t.numbers[10], 11);
    // A new obstacle is placed at 500 + 1000 = 1500, or at 500 - 1000 = -500 in the other
    // direction, and each shift takes 100 off. Number 11 has had one shift and stands at 1400;
    // number 2 has had ten and stands at 500. Number 1 was dropped to make room.
    EXPECT_EQ(t.positions[10], 1400);
    EXPECT_EQ(t.positions[1], 1400 - 900);

    obstacleTracker backward;
    backward.setUp(1, 500, 1000, 70, 100);
    backward.record(1, 1, 1);
    EXPECT_EQ(backward.positions[1], -500);
}

TEST(ObstacleTracker, NearestObstacleAndItsGap) {
    obstacleTracker t;
    t.setUp(0, 500, 1000, 70, 100);
    int gap = 0, closest = 0, difficulty = 0, number = 0;
    EXPECT_FALSE(t.nearest(300, gap, closest, difficulty, number, 200));
    EXPECT_EQ(closest, 999999);

    t.record(2, 5, 1);
    t.shift(800);  // at 700
    EXPECT_TRUE(t.nearest(300, gap, closest, difficulty, number, 200));
    // The 35 and 50 are half of the 70 and the 100 given to setUp, which makes the gap 385 here.
    EXPECT_EQ(gap, 700 + 35 - 50 - 300);
    EXPECT_EQ(difficulty, 5);
    EXPECT_EQ(number, 1);
    // Close in, the answer turns false below the threshold less 100.
    EXPECT_FALSE(t.nearest(600, gap, closest, difficulty, number, 200));
    // The gap is written even when the answer is false: 700 + 35 - 50 - 600 = 85, under the limit
    // of 200 - 100.
    EXPECT_EQ(gap, 85);
}

TEST(Obstacles, FlatCourseHasNoObstaclesButRunnersCanBeStopped) {
    int stopped = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        runtimeRace r(seed, 20, 10, fixtureCourse::flat);
        r.driver->startLive();
        // Set after startLive because the start draws this flag at random and would overwrite it.
        theRaceTraffic.stopIncidentsEnabled = 1;
        while (r.driver->frame()) {
            for (int i = 1; i <= 20; ++i) ASSERT_EQ(r.state().obstacleState[i], 0);
        }
        EXPECT_EQ(r.state().obstacleCount, 0);
        for (int i = 1; i <= 20; ++i) stopped += theRace.incidentRows[0][i] == 120;
    }
    EXPECT_GT(stopped, 0);
}

TEST(Obstacles, ARunnerWithAnIncidentGetsNoNewOutcome) {
    runtimeRace r(41, 12, 20, fixtureCourse::fences);
    r.driver->startLive();
    theRace.incidentRows[0][1] = 1;
    r.driver->runToFinish();
    EXPECT_EQ(obstacleMistakes(1), 0);
    EXPECT_EQ(theIncidents.steadyCount[1], 0);
    EXPECT_EQ(theRace.incidentRows[0][1], 1);
}

TEST(Obstacles, AFallerBringsDownTheChainTrackingIt) {
    runtimeRace r(42, 6, 16, fixtureCourse::fences);
    r.driver->startLive();
    while (r.state().currentSection < 12) r.driver->frame();
    raceTraffic& t = theRaceTraffic;
    // Links formed during the race are cleared, so that only the chain 4 behind 3 behind 2 behind
    // 1 can carry the fall on.
    for (int i = 1; i <= 6; ++i) t.tracking[i] = 0;
    t.tracking[2] = 1;
    t.tracking[3] = 2;
    t.tracking[4] = 3;
    const int before = liveRaceRecorder.count(0);
    runnerFell(1);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(theRace.incidentRows[1][i], r.state().obstacleCount) << i;
        EXPECT_EQ(r.state().fell[i], 1);
        EXPECT_EQ(r.state().jumpPhase[i], 8);
        const raceEvent* e = liveRaceRecorder.getEvent(i, liveRaceRecorder.count(i));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->move, 9);
    }
    EXPECT_EQ(theRace.incidentRows[1][5], 0);
    // count(0) is the total over all runners. It rises by three, one event for each follower;
    // runnerFell adds none for the faller itself.
    EXPECT_EQ(liveRaceRecorder.count(0), before + 3);
}

TEST(Obstacles, ARingOfLevelRunnersEndsTheBringDown) {
    runtimeRace r(43, 6, 16, fixtureCourse::fences);
    r.driver->startLive();
    raceTraffic& t = theRaceTraffic;
    t.tracking[2] = 1;
    t.tracking[3] = 2;
    // This closes the ring 1, 3, 2, 1, so following the links from runner 1 leads back to it. The
    // walk must stop at a runner already down or it would never return.
    t.tracking[1] = 3;
    runnerFell(1);
    EXPECT_EQ(r.state().fell[2], 1);
    EXPECT_EQ(r.state().fell[3], 1);
}

// Bringing down happens only when a runner tracks the faller as it falls, so
// it is rare in a race; AFallerBringsDownTheChainTrackingIt shows it.
TEST(Obstacles, JumpsRacesHaveMistakesChecksAndFalls) {
    int mistakes = 0, checks = 0, falls = 0, tracks = 0, holds = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        runtimeRace r(seed, 16, 24, seed % 2 ? fixtureCourse::fences : fixtureCourse::hurdles);
        r.driver->startLive();
        r.driver->runToFinish();
        EXPECT_GT(r.state().obstacleCount, 10);
        EXPECT_EQ(theIncidents.obstaclesMet, r.state().obstacleCount);
        for (int i = 1; i <= 16; ++i) {
            mistakes += obstacleMistakes(i);
            checks += theIncidents.steadyCount[i];
            // Code 120 marks a runner stopped behind another, which also happens on the flat, so
            // it does not count as a fall.
            falls += theRace.incidentRows[0][i] != 0 && theRace.incidentRows[0][i] != 120;
            tracks += theRaceTraffic.trackCount[i];
            holds += theIncidents.blockedBy[i].kind != 0;
        }
    }
    EXPECT_GT(mistakes, 0);
    EXPECT_GT(checks, 0);
    EXPECT_GT(falls, 0);
    EXPECT_GT(tracks, 0);
    EXPECT_GT(holds, 0);
}
