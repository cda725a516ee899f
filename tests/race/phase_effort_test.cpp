// The phase effort rules and the effort choice around them, through the
// cases whose outcome the runner's place and tactic settle.

#include <gtest/gtest.h>

#include "race/race_rules.h"
#include "race_fixture.h"
#include "util/random.h"

namespace {

struct phaseFixture : ::testing::Test {
    // Two like runners over 8 furlongs, both carrying tactic 4 on the card. Tests that vary the
    // tactic pass it as an argument instead.
    testRace race{2, 8};
    void SetUp() override {
        race.prepare();
        // Written after prepare(), so whatever set-up leaves here is replaced.
        theRace.jockeyJudgement = 0;
    }
};

}  // namespace

// The third argument is the runner's offset, positive in front and negative behind. Effort 0 is
// required for all ten seeds, so no random draw may change it.
TEST_F(phaseFixture, HoldUpRidersInFrontEarlyAreEasedRightDown) {
    for (int t = 1; t <= 4; ++t) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            setRandomState(seed);
            EXPECT_EQ(earlyEffort(1, 5, 92 * 3, t), 0) << "tactic " << t;
        }
    }
}

TEST_F(phaseFixture, FrontRunnersFarBehindEarlyGoHard) {
    for (int t : {7, 8}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            setRandomState(seed);
            // Either 5 or 6 is accepted, so the seed may decide between them but nothing lower may
            // come out.
            const int effort = earlyEffort(1, 5, -92 * 20, t);
            EXPECT_GE(effort, 5);
            EXPECT_LE(effort, 6);
        }
    }
}

TEST_F(phaseFixture, WithinALengthAtTheFinishEveryoneRidesOut) {
    const int S = theRace.raceSteps;
    for (int t = 1; t <= 8; ++t) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            setRandomState(seed);
            const int effort = finishEffort(1, S - 2, 40, -50, t, 2);
            // Runner 1 is two steps from the end and 50 units down. Tactic 1 may give 3, 4 or 5
            // here, while tactics 2 to 8 must give 6 whatever the seed.
            if (t == 1) {
                EXPECT_TRUE(effort == 3 || effort == 4 || effort == 5);
            } else {
                EXPECT_EQ(effort, 6) << "tactic " << t;
            }
        }
    }
}

TEST_F(phaseFixture, ANervousJockeyEasesHisWinnerOnlyOutsideAShowcaseRace) {
    race.entrants[1].jockey.raceModifier = -2;
    const int S = theRace.raceSteps;
    for (int showcase : {0, 5}) {
        // Changed after prepare(), so finishEffort has to read the card when it is called; a value
        // copied at set-up would make both passes agree.
        race.card.showcaseNumber = showcase;
        int eased = 0;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            setRandomState(seed);
            eased += finishEffort(1, S, -40, 40, 4, 1) == 3;
        }
        if (showcase == 0) {
            // Easing is a matter of chance, so 4 to 29 of the 60 seeds may show effort 3. A
            // showcase race must show none.
            EXPECT_GT(eased, 3);
            EXPECT_LT(eased, 30);
        } else {
            EXPECT_EQ(eased, 0);
        }
    }
}

TEST_F(phaseFixture, EffortsStayInTheirRange) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        setRandomState(seed);
        const int t = 1 + randomInt(8);
        const int o2 = randomInt(4000) - 2500;
        // The two offsets get opposite signs or zero, as for one runner seen from both sides: o2 =
        // -800 draws o1 from 0 to 2999, and o2 = 800 draws it from -299 to 0.
        const int o1 = o2 < 0 ? randomInt(3000) : -randomInt(300);
        const int step = 2 + randomInt(theRace.raceSteps - 2);
        // A braced list is evaluated from left to right, so the four rules take their random draws
        // in a fixed order for each seed.
        for (int effort :
             {earlyEffort(1, step, o2, t), middleEffort(1, step, o2, t),
              lateEffort(1, step, o1, o2, t), finishEffort(1, step, o1, o2, t, 1 + randomInt(2))}) {
            EXPECT_GE(effort, 0);
            EXPECT_LE(effort, 6);
        }
    }
}

TEST_F(phaseFixture, PreferencesShapeTheEffort) {
    struct preferenceCase {
        int flag;
        int phase;
        int o1, o2;
        int effortIn;
        int low, high;  // the effort that comes out
    } cases[] = {
        {6, 3, -200, 200, 6, 4, 4},  // never above 4
        {2, 1, 300, -300, 1, 5, 5},  // not left behind early: last gets 5
        {2, 1, -20, -20, 2, 4, 4},   // close but not last gets 4
        {1, 1, -500, 500, 5, 0, 0},  // hold back early: well clear drops to 0
        {1, 2, -50, 50, 5, 1, 1},    // a narrow lead holds at most 1
    };
    // The preferences are cleared for each case, so one flag acts alone. The bounds apply after
    // both calls: the first case enters with 6 and must leave with 4, whichever call lowers it.
    for (const preferenceCase& c : cases) {
        runnerPreference& p = theRace.runnerPreferences[1];
        p = runnerPreference{};
        p.anyOrder = 1;
        p.orderFlag[c.flag] = 1;
        setRandomState(3);
        int effort = c.effortIn;
        applyPreferences(c.phase, 10, 1, c.o1, c.o2, effort);
        capByPreference(1, effort);
        EXPECT_GE(effort, c.low) << "flag " << c.flag << " o2 " << c.o2;
        EXPECT_LE(effort, c.high) << "flag " << c.flag << " o2 " << c.o2;
    }
}

TEST_F(phaseFixture, ReserveIsTakenFromTheEndButNotBelowAFloor) {
    const int S = theRace.raceSteps;
    for (int s = 1; s <= S; ++s) theRace.stepPlan[1][s] = 50;
    // Slices of 100, 99 and 98 come off the last three steps.
    EXPECT_EQ(takeFromEnd(1, S - 3, 500), 297);
    // 50 - 100 = -50 on the last step and 50 - 98 = -48 two steps earlier. Step S - 3 keeps its
    // 50, so taking starts after the step passed in.
    EXPECT_EQ(theRace.stepPlan[1][S], -50);
    EXPECT_EQ(theRace.stepPlan[1][S - 2], -48);
    EXPECT_EQ(theRace.stepPlan[1][S - 3], 50);
    // A step at the floor gives only what lies above it.
    for (int s = 1; s <= S; ++s) theRace.stepPlan[1][s] = -20;
    // The floor is -100, so each of the three steps gives 80 and the call returns 240, not the 500
    // asked for.
    EXPECT_EQ(takeFromEnd(1, S - 3, 500), 240);
    EXPECT_EQ(theRace.stepPlan[1][S], -100);
    EXPECT_EQ(theRace.stepPlan[1][S - 2], -100);
    EXPECT_EQ(theRace.stepPlan[1][S - 3], -20);
    EXPECT_EQ(takeFromEnd(1, 5, 0), 0);
}

TEST_F(phaseFixture, AddingToAStepNeverPassesItsCap) {
    theRace.topSpeed[1] = 330;
    race.entrants[1].horse.acceleration = 30;
    theRace.stepPlan[1][9] = 280;
    theRace.stepPlan[1][10] = 290;
    theRace.runnerReserve[1] = 0;
    // The cap is the previous step plus the acceleration, 280 + 30 = 310, below the top speed of
    // 330. The step takes 20 of the 40 and the other 20 goes to the reserve.
    EXPECT_EQ(addToStep(1, 10, 40), 310);
    EXPECT_EQ(theRace.stepPlan[1][10], 310);
    EXPECT_EQ(theRace.runnerReserve[1], 20);
}
