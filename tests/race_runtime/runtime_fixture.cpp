/*
 * Seeding comes before the card is drawn, so a seed fixes the card and field; courseForSeed cycles
 * through the three kinds by the remainder modulo 3.
 */
#include "runtime_fixture.h"

#include "util/random.h"

runtimeRace::runtimeRace(unsigned seed, int runners, int furlongs, fixtureCourse kind) {
    setRandomState(seed);
    randomRaceCard(card, entrants, runners, furlongs, kind != fixtureCourse::flat);
    driver = std::make_unique<raceDriver>(card, kind);
}

fixtureCourse courseForSeed(unsigned seed) {
    switch (seed % 3) {
        case 0:
            return fixtureCourse::flat;
        case 1:
            return fixtureCourse::hurdles;
        default:
            return fixtureCourse::fences;
    }
}
