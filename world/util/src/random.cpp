/*
 * Keeps one pseudo-random sequence for the whole program: seeding sets the shared state, each draw
 * advances it, and putting back a saved state replays the same numbers.
 */
#include "util/random.h"

#include <ctime>

namespace {
std::uint32_t generatorState = 1;  // the C library's state before any seeding
std::int32_t lastSeedTime = 0;
std::int32_t (*seedClock)() = nullptr;

int draw() {
    // Unsigned arithmetic wraps by design; state 1 becomes 2745024, which yields 41.
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7fff);
}
}  // namespace

int randomInt(int n) {
    if (n <= 0) return 0;
    return draw() % n;
}

void seedRandomAt(std::int32_t seconds) {
    // A repeated second is ignored, so the sequence runs on instead of restarting.
    if (seconds == lastSeedTime) return;
    generatorState = static_cast<std::uint32_t>(seconds);
    lastSeedTime = seconds;
}

void setRandomClock(std::int32_t (*clock)()) { seedClock = clock; }

void seedRandom() {
    seedRandomAt(seedClock != nullptr ? seedClock() : static_cast<std::int32_t>(std::time(nullptr)));
}

void setRandomState(std::uint32_t state) { generatorState = state; }

std::uint32_t randomState() { return generatorState; }
