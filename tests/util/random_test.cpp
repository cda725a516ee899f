/*
 * Checks the shared random generator through its draws and its state. The state is global to the
 * process, so the tests set or seed it before they read it. The seeding tests use different
 * seconds, because the last seeded second is remembered from one call to the next.
 */
#include <gtest/gtest.h>

#include "util/random.h"

TEST(Random, FirstDrawsAfterSeedingWithOneMatchTheClassicGenerator) {
    setRandomState(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(randomInt(32768), e);
}

TEST(Random, DrawsAreTheRemainderOfOneDraw) {
    setRandomState(1);
    EXPECT_EQ(randomInt(10), 41 % 10);
    EXPECT_EQ(randomInt(100), 18467 % 100);
    EXPECT_EQ(randomInt(40000), 6334);  // ranges past 32768 see only 0..32767
}

TEST(Random, ZeroAndNegativeBoundsReturnZeroWithoutADraw) {
    for (int n : {0, -1, -50}) {
        setRandomState(12345);
        EXPECT_EQ(randomInt(n), 0);
        EXPECT_EQ(randomState(), 12345u) << n;
    }
}

TEST(Random, BoundOneReturnsZeroButAdvancesTheState) {
    setRandomState(1);
    EXPECT_EQ(randomInt(1), 0);
    // One step of the generator from state 1, so the next draw is the second of the seed-1 series,
    // 18467.
    EXPECT_EQ(randomState(), 1u * 214013u + 2531011u);
    EXPECT_EQ(randomInt(32768), 18467);
}

TEST(Random, SeedingTwiceInOneSecondSeedsOnlyOnce) {
    seedRandomAt(1000);
    EXPECT_EQ(randomState(), 1000u);
    // Moves the state away from 1000, so that a second seeding would show.
    randomInt(10);
    std::uint32_t running = randomState();
    seedRandomAt(1000);
    EXPECT_EQ(randomState(), running);
    seedRandomAt(1001);
    EXPECT_EQ(randomState(), 1001u);
}

TEST(Random, AForgottenSeedingLetsTheSameSecondSeedAgain) {
    seedRandomAt(2000);
    randomInt(10);
    forgetRandomSeeding();
    seedRandomAt(2000);
    EXPECT_EQ(randomState(), 2000u);
}
