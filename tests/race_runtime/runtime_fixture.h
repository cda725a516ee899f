#pragma once
// Races for the runtime's tests: a seeded random field on a course fixture,
// driven frame by frame through the headless driver.

#include <memory>

#include "race/basic_entrant.h"
#include "race/race_card.h"
#include "race/race_driver.h"

struct runtimeRace {
    raceCard card;
    basicEntrant entrants[runnerSlots];
    std::unique_ptr<raceDriver> driver;

    runtimeRace(unsigned seed, int runners, int furlongs, fixtureCourse kind);
    raceRunState& state() { return driver->state; }
};

// The kind of course a seed picks, for races of mixed kinds.
fixtureCourse courseForSeed(unsigned seed);
