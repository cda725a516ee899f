#pragma once
// The one program-wide random generator: the classic C library linear
// congruential generator (state * 214013 + 2531011, bits 16..30 of the new
// state), kept here so that every platform draws the same sequence.

#include <cstdint>

namespace randomDetail {
// The generator state; 1 before any seeding, as in the C library. Kept in
// the header so that draws with a constant range compile to a multiply.
inline std::uint32_t state = 1;
}  // namespace randomDetail

// 0..n-1 from one draw (r mod n, so never above 32767). For n <= 0 it
// returns 0 and draws nothing.
inline int randomInt(int n) {
    if (n <= 0) return 0;
    randomDetail::state = randomDetail::state * 214013u + 2531011u;
    return static_cast<int>((randomDetail::state >> 16) & 0x7fff) % n;
}

// Reseeds from the clock in whole seconds, unless the clock still reads the
// second of the last seeding, so seedings within one second keep one sequence.
void seedRandom();

// The clock seedRandom reads, in whole seconds; null puts back the system
// clock. Games played without display fix it so that they repeat.
void setRandomClock(std::int32_t (*clock)());

// seedRandom with a given clock reading.
void seedRandomAt(std::int32_t seconds);

// Forgets the last seeding, so the next one takes effect as in a fresh
// program: an ended game's seconds must not hold back the next game's seed.
void forgetRandomSeeding();

// Sets the generator state directly (tests and replays seed through this).
void setRandomState(std::uint32_t state);
std::uint32_t randomState();
