// The finish: totals decide the order with one random unit breaking a tie
// for first, the winner's time follows from the winner's total, and the call
// points give positions, distances behind and times.

#include <gtest/gtest.h>

#include "race/race_rules.h"
#include "race_fixture.h"
#include "util/random.h"
#include "world/racing_rules.h"

namespace {

// A prepared race whose plans are then set by hand.
struct finishFixture : ::testing::Test {
    testRace race{4, 8};
    void SetUp() override {
        // Seeded before prepare(), so set-up and the tie-break draw after it repeat from run to
        // run.
        setRandomState(5);
        race.prepare();
    }
    // Fills steps 1 to raceSteps, so a runner's expected total is simply value * raceSteps.
    void setPlan(int runner, int value) {
        for (int s = 1; s <= theRace.raceSteps; ++s) theRace.stepPlan[runner][s] = value;
    }
};

}  // namespace

TEST_F(finishFixture, FullSpeedRunsNineAndAHalfSecondsAFurlong) {
    struct timeCase {
        int furlongs;
        int perStep;
        // At 370 a step each furlong takes 9500 ms, so 5 furlongs give 47500. A plan of zeros
        // still gives a finite time, 23000 ms a furlong or 115000 for five.
        int expectedMs;
    } cases[] = {{5, 370, 47500}, {8, 370, 76000}, {12, 370, 114000}, {5, 0, 115000}};
    for (const timeCase& c : cases) {
        testRace plain(2, c.furlongs);
        plain.prepare();
        for (int i = 1; i <= 2; ++i) {
            for (int s = 1; s <= theRace.raceSteps; ++s) theRace.stepPlan[i][s] = c.perStep;
        }
        // Runner 2 drops 10 units so that runner 1 wins outright. A tie could take a unit from
        // either runner.
        theRace.stepPlan[2][1] -= 10;
        decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps);
        winningTime();
        EXPECT_EQ(theRace.winnerTimeMs, c.expectedMs) << c.furlongs << " furlongs at " << c.perStep;
    }
}

TEST_F(finishFixture, TwoLevelOnTopOneLosesAUnitAtRandom) {
    // The comparison counts as 0 or 1: runners 1 and 2 get 300, runners 3 and 4 get 290.
    for (int i = 1; i <= 4; ++i) setPlan(i, 300 - 10 * (i > 2));
    const int total = 300 * theRace.raceSteps;
    const int loser = decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps);
    ASSERT_TRUE(loser == 1 || loser == 2);
    // The loser is 1 or 2, so 3 minus it is the other one.
    const int winner = 3 - loser;
    EXPECT_EQ(theRace.finishTotals[winner], total);
    EXPECT_EQ(theRace.finishTotals[loser], total - 1);
    // The unit also leaves the last step of the plan, which keeps the plan's sum equal to the
    // lowered total.
    EXPECT_EQ(theRace.stepPlan[loser][theRace.raceSteps], 299);
    EXPECT_EQ(theRace.stepPlan[winner][theRace.raceSteps], 300);
}

TEST_F(finishFixture, ThreeLevelOnTopLeaveTwoInADeadHeat) {
    // Three runners share 300 and one unit is taken from just one of them, so two stay level; the
    // tie-break is not repeated until a single winner is left.
    for (int i = 1; i <= 4; ++i) setPlan(i, 300 - 10 * (i == 4));
    const int loser = decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps);
    ASSERT_GE(loser, 1);
    ASSERT_LE(loser, 3);
    int level = 0;
    for (int i = 1; i <= 3; ++i) level += theRace.finishTotals[i] == 300 * theRace.raceSteps;
    EXPECT_EQ(level, 2);
}

TEST_F(finishFixture, NoTieReturnsOneBeyondTheField) {
    for (int i = 1; i <= 4; ++i) setPlan(i, 300 - i);
    // The plans 299, 298, 297 and 296 leave nobody level on top, and 4 + 1 = 5 cannot be mistaken
    // for a runner's number.
    EXPECT_EQ(decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps), 5);
}

TEST_F(finishFixture, LineBonusesMoveTotalsBeforeTheTieBreak) {
    for (int i = 1; i <= 4; ++i) setPlan(i, 300);
    int noses[runnerSlots] = {0, -5, 5, 0, 0x1ff};  // only the low byte counts
    int frames[runnerSlots] = {0, 3, 4, 0x105, 0};
    const int base = 300 * theRace.raceSteps;
    // Runner 2 is clear after its bonus of 5, so there is no tie and the result is 5, one beyond
    // the field.
    EXPECT_EQ(finishOrderWithBonuses(noses, frames), 5);
    EXPECT_EQ(theRace.finishTotals[1], base - 5);
    EXPECT_EQ(theRace.finishTotals[2], base + 5);
    // The low byte of 0x1ff is 0xff, which counts as the signed value -1.
    EXPECT_EQ(theRace.finishTotals[4], base - 1);
    // The second array is stored by its low byte, 0x105 giving 5, and does not move the totals:
    // runner 1 has 3 there and still ends at base - 5.
    EXPECT_EQ(theRace.lineBonusB[3], 5);
}

TEST(RaceFinish, BonusesWithoutARaceDoNothing) {
    theRace.pRaceDetails = nullptr;
    int zeros[runnerSlots] = {};
    // With no race the result is 0, unlike the one-beyond-the-field value of a race without a tie.
    EXPECT_EQ(finishOrderWithBonuses(zeros, zeros), 0);
}

TEST_F(finishFixture, RunOutFollowsTheWinnersLastSpeed) {
    for (int i = 1; i <= 4; ++i) setPlan(i, 250 + i);
    const int S = theRace.raceSteps;
    theRace.stepEffort[2][S] = 6;
    decideFinishOrder(theRace.pRaceDetails, S);
    afterFinish();
    for (int i = 1; i <= 4; ++i) {
        // Runner 4 wins with 254 a step, and the whole field gets that speed for two steps past
        // the line, even runner 1 with its own 251.
        EXPECT_EQ(theRace.stepPlan[i][S + 1], 254);
        EXPECT_EQ(theRace.stepPlan[i][S + 2], 254);
    }
    // Runner 2 carries its last effort of 6 past the line. Runner 1, given no effort by this test,
    // shows 3.
    EXPECT_EQ(theRace.stepEffort[2][S + 1], 6);
    EXPECT_EQ(theRace.stepEffort[1][S + 2], 3);
}

TEST(RaceFinish, CallPointsInStepsAndFurlongs) {
    struct pointCase {
        int furlongs;
        // Four steps make a furlong, so 7 furlongs end at step 28. A zero marks a call point the
        // distance does not use.
        int steps[5];
    } cases[] = {{7, {8, 16, 0, 0, 28}}, {12, {8, 24, 0, 44, 48}}, {20, {8, 40, 0, 64, 80}}};
    for (const pointCase& c : cases) {
        int points[5];
        racingRules::sectionalPoints(c.furlongs, points, false);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(points[k], c.steps[k]) << c.furlongs << " call " << k;
        racingRules::sectionalPoints(c.furlongs, points, true);
        EXPECT_EQ(points[4], c.furlongs);
    }
}

TEST(RaceFinish, SevenFurlongSectionalsSkipTheEmptyCallPoints) {
    testRace race(3, 7);
    race.prepare();
    for (int i = 1; i <= 3; ++i) {
        for (int s = 1; s <= 28; ++s) theRace.stepPlan[i][s] = 300 + i;
    }
    computeSectionals();
    for (int k : {2, 3}) {
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(theRace.sectionalPosition[i][k], 0);
            EXPECT_EQ(theRace.sectionalTime[i][k], 0);
        }
    }
    EXPECT_EQ(theRace.sectionalPosition[3][0], 1);
    EXPECT_EQ(theRace.sectionalPosition[1][4], 3);
    // At step 16 runner 3 leads runner 2 by one unit a step, 16 * (303 - 302) = 16. For the leader
    // this field holds its lead, not a distance behind.
    EXPECT_EQ(theRace.sectionalBehind[3][1], 16);  // its lead over the second
    // Runner 1 loses two units a step to the leader over 28 steps, so 56.
    EXPECT_EQ(theRace.sectionalBehind[1][4], 56);
}

TEST_F(finishFixture, RunnersLevelAtACallPointKeepRunnerOrder) {
    for (int i = 1; i <= 4; ++i) setPlan(i, 300);
    setPlan(1, 290);
    computeSectionals();
    EXPECT_EQ(theRace.sectionalPosition[2][0], 1);
    EXPECT_EQ(theRace.sectionalPosition[3][0], 2);
    EXPECT_EQ(theRace.sectionalPosition[4][0], 3);
    EXPECT_EQ(theRace.sectionalPosition[1][0], 4);
    EXPECT_EQ(theRace.sectionalBehind[2][0], 0);
}

TEST(RaceFinish, LeadersTimeAtTheLineIsTheWinnersTimeInTenths) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Seeds 1 to 40 cover fields of 2 to 21 runners and distances of 5 to 20 furlongs, without
        // jumps.
        testRace race(seed, 2 + static_cast<int>(seed % 20), 5 + static_cast<int>(seed % 16),
                      false);
        race.runWhole();
        int winner = 1;
        for (int i = 2; i <= theRace.runners; ++i) {
            // The strict comparison keeps the lower number in a dead heat, matching the runner
            // order used for level runners at a call point.
            if (theRace.finishTotals[i] > theRace.finishTotals[winner]) winner = i;
        }
        EXPECT_EQ(theRace.sectionalPosition[winner][4], 1) << "seed " << seed;
        // The division cuts milliseconds down to whole tenths, so a difference of one tenth is
        // allowed.
        EXPECT_NEAR(theRace.sectionalTime[winner][4], theRace.winnerTimeMs / 100, 1)
            << "seed " << seed;
        for (int i = 1; i <= theRace.runners; ++i) {
            for (int k = 1; k < callPoints; ++k) {
                // A zero time belongs to an unused call point, so a pair that includes one cannot
                // be compared.
                if (theRace.sectionalTime[i][k] == 0 || theRace.sectionalTime[i][k - 1] == 0)
                    continue;
                EXPECT_GT(theRace.sectionalTime[i][k], theRace.sectionalTime[i][k - 1]);
            }
        }
    }
}
