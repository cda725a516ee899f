// Decides a fixed number of seeded races of one shape and prints the time per
// race, the random draws per race and a check value. The work is the same on
// every run, so instruction counts (valgrind --tool=callgrind) compare two
// builds exactly where wall time on a busy machine cannot; the check value
// shows that a faster build still decides every race the same way.
//
//   race_count [runners [furlongs [races]]]     defaults: 30 24 2000

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "race/basic_entrant.h"
#include "race/race_engine.h"
#include "util/random.h"

namespace {

// Draws made between two generator states, found by stepping the generator
// from the first until it reaches the second.
long drawsBetween(std::uint32_t from, std::uint32_t to) {
    setRandomState(from);
    long draws = 0;
    while (randomState() != to) {
        randomInt(2);
        ++draws;
    }
    return draws;
}

}  // namespace

int main(int argc, char** argv) {
    const int runners = argc > 1 ? std::atoi(argv[1]) : 30;
    const int furlongs = argc > 2 ? std::atoi(argv[2]) : 24;
    const int races = argc > 3 ? std::atoi(argv[3]) : 2000;
    if (runners < 1 || runners > maxRunners || furlongs < 5 || furlongs > 36 || races < 0) {
        std::fprintf(stderr, "race_count: runners 1..%d, furlongs 5..36, races >= 0\n", maxRunners);
        return 2;
    }
    static raceCard card;
    static basicEntrant entrants[runnerSlots];
    viewWidth = 1024;
    double micros = 0;
    long draws = 0;
    std::uint32_t check = 0;
    for (int n = 0; n < races; ++n) {
        setRandomState(static_cast<std::uint32_t>(n) + 1);
        randomRaceCard(card, entrants, runners, furlongs, furlongs > 20);
        const std::uint32_t before = randomState();
        const auto start = std::chrono::steady_clock::now();
        setCurrentRace(&card);
        prepareRace(1, 0, 0);
        settlePreparedRace();
        const auto end = std::chrono::steady_clock::now();
        micros += std::chrono::duration<double, std::micro>(end - start).count();
        const std::uint32_t after = randomState();
        check = check * 31u + static_cast<std::uint32_t>(theRace.winnerTimeMs) + after;
        draws += drawsBetween(before, after);
    }
    const double perRace = races > 0 ? micros / races : 0;
    std::printf("%d runners, %d furlongs, %d races: %.1f us per race, %ld draws per race, check %u\n",
                runners, furlongs, races, perRace, races > 0 ? draws / races : 0, check);
    return 0;
}
