// The per-step simulation: the phase layout of step 0, the standings, the
// player's ridden runner, the pace limits, pulled-up runners and the plan
// operations the race runtime calls.

#include <gtest/gtest.h>

#include <cstring>

#include "race/race_rules.h"
#include "race_fixture.h"
#include "util/random.h"

// Drives the simulation one step at a time and checks the rules for phases, effort, pace and plan.
// Whole races go through prepare, then step 0, then the later steps in ascending order, because
// step 0 lays out the phases they use. Narrower tests overwrite fields of the shared theRace after
// prepare and call a single operation on it. The StepPlan tests at the end look at the plans and
// fade steps that prepare alone has written.
TEST(StepSimulation, FiveFurlongBasesAndPhasesInOrder) {
    int bases[3];
    phaseBases(5, bases);
    EXPECT_EQ(bases[0], 8);
    EXPECT_EQ(bases[1], 4);
    EXPECT_EQ(bases[2], 14);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        for (int furlongs : {5, 9, 14, 20, 36}) {
            testRace race(seed, 12, furlongs, furlongs > 20);
            race.prepare();
            simulateStep(0, 0, 4);
            for (int i = 1; i <= 12; ++i) {
                const int* P = theRace.phaseBounds[i];
                // The bounds must rise strictly, so that no phase between them is empty.
                EXPECT_LT(P[0], P[1]);
                EXPECT_LT(P[1], P[2]);
                EXPECT_LT(P[2], P[3]) << "seed " << seed << " furlongs " << furlongs;
                // The last step of the trip has to fall in phase 4, whatever the draws.
                EXPECT_EQ(theRace.phaseMap[i][theRace.raceSteps], 4);
            }
        }
    }
}

TEST(StepSimulation, StepsOfATrip) {
    testRace sprint(3, 5);
    sprint.prepare();
    EXPECT_EQ(theRace.raceSteps, 20);
    testRace chase(1u, 3, 36, true);
    chase.prepare();
    EXPECT_EQ(theRace.raceSteps, 144);
}

TEST(StepSimulation, ARaceWithoutRunnersDoesNothing) {
    testRace empty(0, 8);
    empty.prepare();
    EXPECT_EQ(theRace.raceSteps, 32);
    const std::uint32_t before = randomState();
    for (int s = 0; s <= 32; ++s) simulateStep(s, 0, 4);
    // An unchanged generator state proves that no step drew a random number, even though the trip
    // itself was still set to 32 steps.
    EXPECT_EQ(randomState(), before);
    EXPECT_EQ(theRace.phaseMap[1][10], 0);
}

TEST(StepSimulation, ASingleRunnerLeadsAndIsLastBySeparateRules) {
    testRace solo(1, 6);
    solo.prepare();
    simulateStep(0, 0, 4);
    simulateStep(1, 0, 4);
    const standings s = measureStandings(1, 1);
    // Nothing was run before step 1, so the runner's total so far is this step's plan alone.
    const int own = theRace.stepPlan[1][1];
    EXPECT_EQ(s.o1, 99999 - own);
    EXPECT_EQ(s.o2, own);
    EXPECT_EQ(s.o4, 1);
}

TEST(StepSimulation, ASingleRunnerNeverGoesAboveEffortFour) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        testRace solo(seed, 1, 5 + static_cast<int>(seed % 16), false);
        solo.runWhole();
        // In larger fields effort may reach 6; without rivals it must stop at 4.
        for (int s = 1; s <= theRace.raceSteps; ++s) EXPECT_LE(theRace.stepEffort[1][s], 4);
    }
}

TEST(StepSimulation, StandingsOfAField) {
    testRace race(3, 8);
    race.prepare();
    theRace.currentStep = 2;
    theRace.planBefore[1] = 300;
    theRace.planBefore[2] = 100;
    theRace.planBefore[3] = 200;
    // With the distance run before, the totals are 300 + 100 = 400, 100 + 200 = 300 and 200 + 300
    // = 500.
    for (int i = 1; i <= 3; ++i) theRace.stepPlan[i][2] = 100 * i;
    const standings mid = measureStandings(3, 2);  // 500 against 400 and 300
    EXPECT_EQ(mid.o2, 100);
    EXPECT_EQ(mid.o1, -200);
    EXPECT_EQ(mid.o4, 1);
    const standings first = measureStandings(1, 2);  // 400, between the others
    EXPECT_EQ(first.o2, -100);
    EXPECT_EQ(first.o1, -100);
    EXPECT_EQ(first.o4, 3);
    // The leader is the runner with the highest total, 500, and stays so when the standings are
    // measured for another runner.
    EXPECT_EQ(theRace.currentLeader, 3);
}

TEST(StepSimulation, RiddenPastItsHardLimitLosesFifteenPercent) {
    testRace race(4, 5);
    race.prepare();
    simulateStep(0, 0, 4);
    simulateStep(1, 0, 4);
    raceState fresh;
    // Step 2 is run twice from the same start. The state is copied as raw bytes, and the live
    // replay record and the generator state are saved beside it; if one of the three were not put
    // back, the two plans could not be compared.
    std::memcpy(static_cast<void*>(&fresh), &theRace, sizeof theRace);
    const raceReplayData freshRecord = liveRaceReplay;
    const std::uint32_t seed = randomState();

    simulateStep(2, 2, 4);
    const int free = theRace.stepPlan[2][2];

    std::memcpy(static_cast<void*>(&theRace), &fresh, sizeof theRace);
    static_cast<raceReplayData&>(liveRaceReplay) = freshRecord;
    setRandomState(seed);
    // The only difference in the second run is that the runner's hard steps have reached its
    // limit.
    theRace.hardStepCount[2] = theRace.hardEffortLimit[2];
    simulateStep(2, 2, 4);
    EXPECT_EQ(theRace.runnerReserve[2], -10);
    // The expected value widens 0.85f to double and then truncates, so a free plan of 300 becomes
    // 255.
    EXPECT_EQ(theRace.stepPlan[2][2], static_cast<int>(free * double(0.85f)));
}

TEST(StepSimulation, PaceNeverPassesTopSpeedNorSpendsMoreThanTheReserve) {
    struct paceCase {
        int plan;
        int reserve;
        int topSpeed;
        float multiplier;
    } cases[] = {
        {300, 1000, 310, 1.1f}, {300, 5, 400, 1.1f}, {300, -5, 400, 1.1f}, {369, 50, 370, 1.05f}};
    for (const paceCase& c : cases) {
        testRace race(2, 8);
        race.prepare();
        theRace.stepPlan[1][10] = c.plan;
        theRace.runnerReserve[1] = c.reserve;
        theRace.topSpeed[1] = c.topSpeed;
        theRace.paceMultiplier[1] = c.multiplier;
        paceStep(6, 3, 1, 10, 0, 0, 8, 1);
        // A plan already above top speed would not have to come down; it just may not rise.
        EXPECT_LE(theRace.stepPlan[1][10], std::max(c.plan, c.topSpeed));
        EXPECT_LE(theRace.stepPlan[1][10] - c.plan, std::max(c.reserve, 0));
        // Spending may bring the reserve down to zero but not below, and a reserve that starts
        // negative must not sink further.
        EXPECT_GE(theRace.runnerReserve[1], std::min(c.reserve, 0));
    }
}

TEST(StepSimulation, APulledUpRunnerStopsAndStaysEased) {
    for (bool trial : {false, true}) {
        testRace race(4, 12);
        race.card.gallopTrial = trial;
        race.prepare();
        simulateStep(0, 0, 4);
        int stop = 0;
        // Takes the first step in the second half that belongs to a phase, since steps with phase
        // 0 are left out of the effort checks below.
        for (int s = theRace.raceSteps / 2; s < theRace.raceSteps - 2 && stop == 0; ++s) {
            if (theRace.phaseMap[3][s] != 0) stop = s;
        }
        ASSERT_NE(stop, 0);
        // The breakdown is set by hand after step 0, so the test does not depend on an injury
        // being drawn.
        theRace.breakdownStep[3] = stop;
        for (int s = 1; s <= theRace.raceSteps; ++s) simulateStep(s, 0, 4);
        // In a gallop trial the breakdown is ignored, so no pulled-up step is recorded.
        if (trial) {
            EXPECT_EQ(pulledUpStep(3), 0);
            continue;
        }
        EXPECT_EQ(pulledUpStep(3), stop);
        // The stopping step itself is already eased to effort 1, but the plan is zero only from
        // the step after it.
        EXPECT_EQ(theRace.stepEffort[3][stop], 1);
        for (int s = stop + 1; s <= theRace.raceSteps; ++s) {
            EXPECT_EQ(theRace.stepPlan[3][s], 0) << "step " << s;
            if (theRace.phaseMap[3][s] != 0) {
                EXPECT_EQ(theRace.stepEffort[3][s], 1);
            }
        }
    }
}

TEST(StepSimulation, WithoutAViewEveryRunnerBehindIsPushedUp) {
    testRace race(3, 8);
    race.prepare();
    for (int width : {0, 1024}) {
        viewWidth = width;
        int effort = 2;
        farBehindPush(4, 1, effort, -1);
        // A deficit of 1 is too small to count with a view of 1024; at width 0 it is enough to
        // lift effort 2 to 3.
        EXPECT_EQ(effort, width == 0 ? 3 : 2);
        effort = 2;
        // The deficit is made huge so that only the step number can hold the push back.
        farBehindPush(3, 1, effort, -5000);
        EXPECT_EQ(effort, 2);  // not before step 4
    }
    viewWidth = 1024;
}

TEST(StepSimulation, SameSeedSameRace) {
    for (int ridden : {0, 3}) {
        raceReplayData first;
        for (int run = 0; run < 2; ++run) {
            testRace race(77u, 14, 16, run < 0);
            race.prepare();
            for (int s = 0; s <= theRace.raceSteps; ++s) simulateStep(s, ridden, 6);
            race.finish();
            if (run == 0) {
                // The first result is copied out because the second run overwrites the same live
                // record.
                first = liveRaceReplay;
                continue;
            }
            // Comparing the whole array covers unused runner slots and run-out steps too, so
            // anything left over from the earlier race would show.
            EXPECT_EQ(std::memcmp(first.stepPlan, theRace.stepPlan, sizeof first.stepPlan), 0);
            EXPECT_EQ(std::memcmp(first.stepEffort, theRace.stepEffort, sizeof first.stepEffort),
                      0);
            EXPECT_EQ(
                std::memcmp(first.finishTotals, theRace.finishTotals, sizeof first.finishTotals),
                0);
            EXPECT_EQ(first.winnerTimeMs, theRace.winnerTimeMs);
        }
    }
}

TEST(StepSimulation, PlanOperationsOfTheRuntime) {
    testRace race(2, 8);
    race.prepare();
    // Indexed by lane, with entry 0 unused; wider lanes lose more on the bend.
    const int lanes[8] = {0, 0, 3, 5, 5, 5, 8, 10};
    for (int lane = 1; lane <= 7; ++lane) {
        theRace.stepPlan[1][6] = 300;
        // The loss for step 5 is taken from step 6. The plan is reset to 300 for each lane so that
        // losses do not add up.
        bendLaneLoss(1, 5, lane, 1);
        EXPECT_EQ(theRace.stepPlan[1][6], 300 - lanes[lane]) << "lane " << lane;
    }
    // With 0 as the last argument nothing is lost: the 290 left by lane 7 stays.
    bendLaneLoss(1, 5, 7, 0);
    EXPECT_EQ(theRace.stepPlan[1][6], 290);

    const std::uint32_t before = randomState();
    // After the last step there is no next one to cut, so the loss is 0 and no random number is
    // drawn.
    EXPECT_EQ(mistakeLoss(1, theRace.raceSteps, 3), 0);
    EXPECT_EQ(randomState(), before);
    theRace.stepPlan[1][11] = 300;
    const int loss = mistakeLoss(1, 10, 1);
    EXPECT_GE(loss, 46);
    EXPECT_LE(loss, 91);
    EXPECT_EQ(theRace.stepPlan[1][11], 300 - loss);

    theRace.runnerReserve[1] = 10;
    cutStepPlan(1, 12, 50, 1);
    // The reserve ends at 50, not 60: the amount cut is not added to the 10 already there.
    EXPECT_EQ(theRace.runnerReserve[1], 50);
    drainReserve(1, 80);
    // Draining 80 from 50 stops at zero instead of going negative.
    EXPECT_EQ(theRace.runnerReserve[1], 0);

    struct terrainCase {
        int kind;
        int build;
        int expected;
    } terrain[] = {// single-precision factors taken as they are: 100 x 0.95f gives 94
                   {1, 0, 94}, {1, 2, 89},  {2, 1, 102}, {2, 2, 100},
                   {3, 2, 80}, {4, 0, 112}, {0, 0, 100}, {5, 1, 100}};
    for (const terrainCase& c : terrain) {
        race.entrants[1].horse.build = c.build;
        theRace.stepPlan[1][9] = 100;
        // Here the step passed in, 9, is the one that is scaled, unlike bendLaneLoss and
        // mistakeLoss, which act on the step after it. Kinds 0 and 5 leave the plan as it is.
        scaleNextStepForTerrain(1, 9, c.kind);
        EXPECT_EQ(theRace.stepPlan[1][9], c.expected) << "kind " << c.kind << " build " << c.build;
    }

    theRace.runnerReserve[2] = 40;
    // The plan is cleared from step 20 onwards, including step 20, while step 19 keeps its value.
    stopRunner(2, 20);
    EXPECT_EQ(theRace.runnerReserve[2], 0);
    for (int s = 20; s <= theRace.raceSteps; ++s) EXPECT_EQ(theRace.stepPlan[2][s], 0);
    EXPECT_NE(theRace.stepPlan[2][19], 0);
}

TEST(StepPlan, TheDrawActsOnlyInFieldsOfThreeOrMore) {
    for (int runners : {2, 3, 8}) {
        int plans[2][maxRaceSteps + 1] = {};
        for (int side : {0, 1}) {
            testRace race(runners, 6);
            race.card.drawBiasSide = side;
            race.card.drawBiasStrength = 9;
            race.card.drawBiasReach = 12;
            // Both sides use the same seed, so a difference between the two plans can only come
            // from the side of the draw bias.
            setRandomState(44);
            race.prepare();
            for (int s = 1; s <= theRace.raceSteps; ++s) plans[side][s] = theRace.stepPlan[1][s];
        }
        bool same = true;
        for (int s = 1; s <= 24; ++s) same = same && plans[0][s] == plans[1][s];
        EXPECT_EQ(same, runners < 3) << runners << " runners";
    }
}

TEST(StepPlan, RunOutStepsFollowTheLastStep) {
    testRace race(3, 8);
    race.prepare();
    const int S = theRace.raceSteps;
    for (int i = 1; i <= 3; ++i) {
        // prepare fills these run-out steps past the finish, so the plan arrays need room for at
        // least four steps beyond raceSteps.
        EXPECT_EQ(theRace.stepEffort[i][S + 2], 3);
        EXPECT_EQ(theRace.stepEffort[i][S + 4], 3);
        EXPECT_EQ(theRace.stepPlan[i][S + 3], theRace.stepPlan[i][S + 2]);
    }
}

TEST(StepPlan, AHorseThatCannotJumpFadesLate) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        testRace race(seed, 6, 20, true);
        race.entrants[2].horse.jumpingCap = 0;
        race.prepare();
        const int d = 20;
        const int S = theRace.raceSteps;
        EXPECT_GE(theRace.raceBehaviourCode[2], 2);  // 3, now and then softened by one
        // With 20 furlongs and 80 steps the fade starts at step 80 - 41 = 39 at the latest, and at
        // step 80 - 47 = 33 at the earliest.
        EXPECT_LE(theRace.fadeStep[2], S - (d + 21));
        EXPECT_GE(theRace.fadeStep[2], S - ((d - 5) / 2 - 1 + d + 21));
    }
}

TEST(StepPlan, PlansStayWithinTheHorsesTopSpeed) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        testRace race(seed, 10, 5 + static_cast<int>(seed % 16), false);
        race.prepare();
        for (int i = 1; i <= 10; ++i) {
            for (int s = 1; s <= theRace.raceSteps; ++s) {
                // Plans fresh from set-up keep to 0 and above; it is losses during the running
                // that can later take a step below zero.
                EXPECT_LE(theRace.stepPlan[i][s], std::min(theRace.topSpeed[i], 370));
                EXPECT_GE(theRace.stepPlan[i][s], 0);
            }
        }
    }
}
