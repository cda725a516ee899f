/*
 * Sets and reads the state in randomDetail, seeding it from a given number, a replaceable clock or
 * the system time.
 */
#include "util/random.h"

#include <ctime>

namespace {
std::int32_t lastSeedTime = 0;
std::int32_t (*seedClock)() = nullptr;
}  // namespace

void seedRandomAt(std::int32_t seconds) {
    // Seeding again within the same second would restart the same sequence, so the repeat is
    // ignored.
    if (seconds == lastSeedTime) return;
    randomDetail::state = static_cast<std::uint32_t>(seconds);
    lastSeedTime = seconds;
}

void forgetRandomSeeding() { lastSeedTime = 0; }

void setRandomClock(std::int32_t (*clock)()) { seedClock = clock; }

void seedRandom() {
    seedRandomAt(seedClock != nullptr ? seedClock() : static_cast<std::int32_t>(std::time(nullptr)));
}

void setRandomState(std::uint32_t state) { randomDetail::state = state; }

std::uint32_t randomState() { return randomDetail::state; }
