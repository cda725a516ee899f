/*
 * Hashes a name and a salt into a seed, then steps that seed to give repeatable 64-bit, fractional
 * and bounded integer draws.
 */
#include "painter/random.h"

paintRandom paintRandom::forName(std::string_view name, std::uint64_t salt) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return paintRandom(h ^ (salt * 0x9e3779b97f4a7c15ull));
}

// splitmix64: small, fast and well mixed for any seed.
std::uint64_t paintRandom::next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the result runs from 0 up to but not including 1.
double paintRandom::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double paintRandom::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

// An n of zero or less gives 0 without advancing the state.
int paintRandom::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
