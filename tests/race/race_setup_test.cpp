// Race set-up: the state a race starts from, the course preferences each
// runner carries, tactics, and the per-runner values drawn at the start.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "race/race_debug_log.h"
#include "race/race_runtime.h"
#include "race_fixture.h"
#include "util/random.h"

// Checks what set-up derives from a race card and its entrants before any step is run. The usual
// path is to alter the card or entrants of a testRace, seed the generator, call prepare, and then
// read theRace or the values written back to the card. Changes have to be in place before prepare,
// since that is where they are read. Other tests cover refused races, the trace log and the
// clearing of incidents, all of which live in globals that outlast a single testRace.
TEST(RaceSetup, GallopTrialRunnersCarryTheTrialsPreferences) {
    testRace race(6, 8);
    race.card.gallopTrial = true;
    race.card.showcaseNumber = 3;
    // Runner 2 gets preferences of its own to show that the trial overrides them: flag 1 and the
    // choice must both read 0 afterwards.
    race.card.preferences[2].flag[1] = 1;
    race.card.preferences[2].choice = 2;
    setRandomState(9);
    race.prepare();
    for (int i = 1; i <= 6; ++i) {
        const runnerPreference& p = theRace.runnerPreferences[i];
        EXPECT_EQ(p.anyOrder, 1);
        for (int f : {1, 2, 5, 7}) EXPECT_EQ(p.orderFlag[f], 0) << "runner " << i << " flag " << f;
        for (int f : {3, 4, 6}) EXPECT_EQ(p.orderFlag[f], 1);
        EXPECT_EQ(p.orderChoice, 0);
        EXPECT_EQ(p.orderValue, 0);
    }
}

TEST(RaceSetup, ComputerRunnersInAShowcaseRaceMostlyKeepUpTheEffort) {
    int kept = 0;
    int players = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        testRace race(6, 8);
        race.card.showcaseNumber = 1;
        race.entrants[6].trainer.isPlayer = true;
        // The player's preference has to come through unchanged, with flag 3 kept and flag 5 not
        // added by the showcase rule.
        race.card.preferences[6].flag[3] = 1;
        setRandomState(seed);
        race.prepare();
        for (int i = 1; i <= 5; ++i) kept += theRace.runnerPreferences[i].orderFlag[5];
        players += theRace.runnerPreferences[6].orderFlag[5];
        EXPECT_EQ(theRace.runnerPreferences[6].orderFlag[3], 1);
    }
    // Twenty seeds with five computer runners give 100 chances, so at least 81 must have the flag,
    // while all 100 would still pass.
    EXPECT_GT(kept, 80);
    EXPECT_LT(kept, 100 + 1);
    EXPECT_EQ(players, 0);
}

TEST(RaceSetup, TacticsLeftOpenAreChosenForTheRunner) {
    testRace race(3, 8);
    for (int i = 1; i <= 3; ++i) {
        // Tactic 0 leaves the choice open; set-up then writes the running style, here 4, 6 and 8,
        // back to the card as the tactic.
        race.card.tactic[i] = 0;
        race.entrants[i].horse.runningStyle = 2 + 2 * i;
    }
    race.prepare();
    EXPECT_EQ(race.card.tactic[1], 4);
    EXPECT_EQ(race.card.tactic[2], 6);
    EXPECT_EQ(race.card.tactic[3], 8);
}

TEST(RaceSetup, OnlyAttitudesOneAndTwoPlanALateRun) {
    int planned[6] = {};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        testRace race(5, 10);
        for (int i = 1; i <= 5; ++i) race.entrants[i].horse.attitude = i;
        setRandomState(seed);
        race.prepare();
        for (int i = 1; i <= 5; ++i) {
            const lateRun& plan = theRace.lateRunPlan[i];
            // Kind 0 means no late run is planned, so the step is not checked.
            if (plan.kind == 0) continue;
            ++planned[i];
            // Ten furlongs make 40 steps, so a late run has to start between steps 32 and 37.
            EXPECT_GE(plan.step, theRace.raceSteps - 3 - 5);
            EXPECT_LE(plan.step, theRace.raceSteps - 3);
        }
    }
    // Out of 40 seeds, attitude 1 must plan a late run at least 31 times and attitude 2 at least
    // 26 times.
    EXPECT_GT(planned[1], 30);
    EXPECT_GT(planned[2], 25);
    EXPECT_EQ(planned[3] + planned[4] + planned[5], 0);
}

TEST(RaceSetup, PerRunnerDrawsStayInTheirRanges) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Trips run from 5 to 36 furlongs, as seed 32 wraps back to 5; those above 20 are set up
        // as jump races.
        const int furlongs = 5 + static_cast<int>(seed % 32);
        testRace race(seed, 2 + static_cast<int>(seed % 29), furlongs, furlongs > 20);
        race.prepare();
        const int d = furlongs;
        for (int i = 1; i <= theRace.runners; ++i) {
            EXPECT_GE(theRace.hardEffortLimit[i], d + 10);
            // The spread uses integer division: at 12 furlongs the limit lies between 22 and 24.
            EXPECT_LE(theRace.hardEffortLimit[i], d + 10 + d / 5);
            EXPECT_GE(race.card.tactic[i], 1);
            EXPECT_LE(race.card.tactic[i], 8);
            // The lower bound falls with the trip: at 20 furlongs (20 - 5) / 3 is 5, giving 0.8 -
            // 0.05 - 0.05 = 0.70.
            EXPECT_GE(theRace.paceMultiplier[i], 0.8f - 0.01f * ((d - 5) / 3) - 0.05f);
            EXPECT_LE(theRace.paceMultiplier[i], 1.16f);
            EXPECT_LE(theRace.earlySpeedByte[i], 137);
            // Step 0 stands for no breakdown. A real one needs an injury from before the race and
            // comes early enough: over 32 steps, at step 24 at the latest.
            if (theRace.breakdownStep[i] != 0) {
                EXPECT_GT(theRace.preRaceInjury[i], 0);
                EXPECT_LT(theRace.breakdownStep[i], theRace.raceSteps - 7);
            }
            EXPECT_EQ(race.entrants[i].injuryNews, theRace.preRaceInjury[i] > 0 ? 1 : 0);
        }
    }
}

TEST(RaceSetup, APlayersRunnerOnOrdersIsSteeredByHand) {
    testRace race(3, 8);
    race.entrants[2].trainer.isPlayer = true;
    race.entrants[2].trainer.referenceNumber = 143;
    race.card.tactic[2] = 9;
    // This test calls prepareRace directly, so it sets the view width and the current race itself
    // first.
    viewWidth = 1024;
    setCurrentRace(&race.card);
    prepareRace(1, 2, 0);
    EXPECT_EQ(theRace.manualRunnerFlags[2], 3);
    // Tactic 9 lies outside the 1 to 8 that set-up chooses from and must survive it, as it marks
    // the runner to be steered.
    EXPECT_EQ(race.card.tactic[2], 9);
    EXPECT_EQ(theRace.manualRunnerFlags[1], 0);
}

TEST(RaceSetup, ARaceTheTablesCannotHoldIsNotRun) {
    // 37 is just past the longest trip the other tests run, 36 furlongs.
    for (int furlongs : {0, 37, 400}) {
        testRace race(4, 8);
        race.card.furlongs = furlongs;
        race.prepare();
        EXPECT_EQ(theRace.pRaceDetails, nullptr);
        // A refused race leaves the details pointer null, and stepping or finishing it must still
        // do no harm.
        for (int s = 0; s <= 40; ++s) simulateStep(s, 0, 4);
        int noses[runnerSlots] = {};
        EXPECT_EQ(finishOrderWithBonuses(noses, noses), 0);
    }
    testRace missing(4, 8);
    missing.card.entrant[3] = nullptr;
    missing.prepare();
    EXPECT_EQ(theRace.pRaceDetails, nullptr);
}

TEST(RaceSetup, TheTraceLogWritesOnlyWhenGivenAFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The log is opened before prepare so that the lines written during set-up end up in the file.
    raceDebugLog.open(0, file);
    testRace race(2, 5);
    race.prepare();
    raceDebugLog.writePlan(1, 0);
    std::fflush(file);
    // The same stream was just written to; C requires a flush or a reposition before it is read.
    std::rewind(file);
    char text[20000] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, file);
    raceDebugLog.close();
    const std::string trace(text, read);
    EXPECT_NE(trace.find("PC(init)260   \r\n"), std::string::npos);
    EXPECT_NE(trace.find("PLAN(cp_speedSpread): "), std::string::npos);
    EXPECT_NE(trace.find(std::string(89, '=') + "\r\n\r\n\r\n\r\n"), std::string::npos);
    // Step 20 is the last step of five furlongs, so finding its value shows that the plan was
    // written through to the end.
    EXPECT_NE(trace.find(std::to_string(theRace.stepPlan[1][20]) + ", \r\n"), std::string::npos);
    raceDebugLog.writeBanner(0);  // closed: nothing happens
}

TEST(RaceSetup, ANewRaceStartsWithoutTheLastRacesIncidents) {
    // Leftovers are planted in the shared incident state before set-up, which has to clear them.
    theIncidents.disqualifiedRunner = 3;
    theIncidents.runnerPenaltyDays[2] = 7;
    theIncidents.interferenceCount[1] = 2;
    testRace race(4, 8);
    race.prepare();
    EXPECT_EQ(theIncidents.disqualifiedRunner, 0);
    EXPECT_EQ(theIncidents.runnerPenaltyDays[2], 0);
    EXPECT_EQ(theIncidents.interferenceCount[1], 0);
}
