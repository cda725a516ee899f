// The runner rating: the distance scales and the factors of the chain that
// the race's own conditions pin down, and the levelling of the field.

#include <gtest/gtest.h>

#include "race/race_rules.h"
#include "race_fixture.h"
#include "util/random.h"

namespace {

// Rates a prepared race again from the same draws.
int ratingOf(testRace& race, int runner, unsigned seed) {
    setRandomState(seed);
    race.prepare();
    // prepare has already consumed random draws, so the seed is set again before rating. Two calls
    // with the same seed then differ only through what the test changed on the card or the
    // entrants in between.
    setRandomState(seed);
    rateRunners();
    return theRace.raceRating[runner];
}

}  // namespace

TEST(RunnerRating, ScalesLeaveValuesAtTheShortestTrip) {
    testRace race(2, 5);
    race.prepare();
    for (int mode : {0, 1, 2, 3}) EXPECT_EQ(scaleByDistance(40, mode, 5), 40);
    EXPECT_EQ(scaleWeightByDistance(21, 5), 21);
    struct scaleCase {
        // At 10 furlongs, twice the shortest trip, 40 becomes 20, 30 or 25 in modes 0, 1 and 2.
        // Mode 7 has no scale and returns its input, and zero stays zero.
        int a, mode, d, expected;
    } cases[] = {{40, 0, 10, 20}, {40, 1, 10, 30}, {40, 2, 10, 25}, {40, 7, 10, 40}, {0, 0, 10, 0}};
    for (const scaleCase& c : cases) {
        EXPECT_EQ(scaleByDistance(c.a, c.mode, c.d), c.expected) << c.a << " mode " << c.mode;
    }
    EXPECT_EQ(longTripDecay(0, 12), 0);
    // At 7 furlongs the value is still whole, so the decay starts later than that.
    EXPECT_EQ(longTripDecay(20, 7), 20);
    EXPECT_EQ(longTripDecay(1, 30), 1);  // never decays to nothing
    // At 1 a positive third argument lifts 6 to 7, and at 7 a negative one does; in the middle, at
    // 4, even 3 changes nothing.
    EXPECT_EQ(goingAdjust(6, 1, 2), 7);
    EXPECT_EQ(goingAdjust(6, 7, -2), 7);
    EXPECT_EQ(goingAdjust(6, 4, 3), 6);
}

TEST(RunnerRating, NoEquipmentFittedWhereOneSuitsEmptiesTheReserve) {
    testRace race(3, 8);
    race.entrants[2].horse.suitedEquipment = 2;
    race.card.weight[2] = race.card.bottomWeight[0];
    // The returned rating is ignored; the call is made for the reserves it fills. Runner 1 has no
    // suited equipment set here and serves as the control.
    ratingOf(race, 2, 4);
    EXPECT_EQ(theRace.runnerReserve[2], 0);
    EXPECT_GT(theRace.runnerReserve[1], 0);
}

TEST(RunnerRating, AHorseThatNeverRanTakesTheSeasonFactor) {
    testRace race(2, 8);
    entrantHorse& h = race.entrants[1].horse;
    h.peakStrength = 5;  // a factor of 1 - 0.004 outside its peak
    h.daysSinceRun[0] = 10;
    // Both ratings use seed 3, so the gap between them comes from daysSinceRun alone.
    const int recent = ratingOf(race, 1, 3);
    h.daysSinceRun[0] = -1;
    const int never = ratingOf(race, 1, 3);
    EXPECT_LT(never, recent);
    h.daysSinceRun[0] = 100;  // a long rest counts the same
    EXPECT_EQ(ratingOf(race, 1, 3), never);
    h.isForeign = true;  // unless the horse comes from abroad
    EXPECT_EQ(ratingOf(race, 1, 3), recent);
    // Coming from abroad excuses a long rest only; a horse that never ran still takes the factor.
    h.daysSinceRun[0] = -1;
    EXPECT_EQ(ratingOf(race, 1, 3), never);
}

TEST(RunnerRating, LevellingTakesAShareOfTheExcessOverTheMean) {
    struct levelCase {
        int furlongs;
        int cut;  // from a rating 50 above the mean
    } cases[] = {{5, 12}, {6, 17}, {8, 25}};
    for (const levelCase& c : cases) {
        testRace race(2, c.furlongs);
        race.prepare();
        theRace.raceRating[1] = 200;
        theRace.raceRating[2] = 100;
        theRace.runnerReserve[1] = 0;
        levelField();
        // The mean of 200 and 100 is 150, so the excess is 50. At 8 furlongs half of it, 25, is
        // cut, leaving 175; shorter trips take a smaller share.
        EXPECT_EQ(theRace.raceRating[1], 200 - c.cut) << c.furlongs;
        // What the rating loses per step goes into the reserve: a cut of 12 over 20 steps adds
        // 240.
        EXPECT_EQ(theRace.runnerReserve[1], c.cut * theRace.raceSteps);
        EXPECT_EQ(theRace.raceRating[2], 100);
    }
    testRace solo(1, 5);
    solo.prepare();
    theRace.raceRating[1] = 250;
    // A lone runner is its own mean, so there is no excess to cut.
    levelField();
    EXPECT_EQ(theRace.raceRating[1], 250);
}

TEST(RunnerRating, ForecastForARaceNotYetRunChangesNoRaceState) {
    testRace race(4, 10);
    race.prepare();
    simulateStep(0, 0, 4);
    const raceState before = theRace;
    const raceReplayData beforeRecord = liveRaceReplay;
    basicEntrant horse;
    raceCard future;
    future.furlongs = 12;
    future.going = 3;
    setRandomState(11);
    const int a = rateRunnerForRace(horse, future);
    // The same seed must give the same forecast, which also shows that the first call left nothing
    // behind to shift the second.
    setRandomState(11);
    EXPECT_EQ(rateRunnerForRace(horse, future), a);
    EXPECT_GT(a, 0);
    // The forecast is for 12 furlongs and the live race for 10, so a leak would turn 40 steps into
    // 48.
    EXPECT_EQ(theRace.raceSteps, before.raceSteps);
    EXPECT_EQ(theRace.runnerReserve[1], beforeRecord.runnerReserve[1]);
    EXPECT_EQ(theRace.raceRating[2], before.raceRating[2]);
    EXPECT_EQ(theRace.illnessFlag[1], before.illnessFlag[1]);
}
