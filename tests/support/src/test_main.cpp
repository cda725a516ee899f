// The main of every test program: the clock that seeds the game's generator
// is fixed, so a world built by a test is the same on every run.
#include <gtest/gtest.h>

#include <cstdint>

#include "util/random.h"

namespace {
std::int32_t fixedSeedClock() { return 1199145600; }  // 2008-01-01 00:00 UTC
}  // namespace

int main(int argc, char** argv) {
    setRandomClock(fixedSeedClock);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
