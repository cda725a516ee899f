#pragma once
// Races for the engine's tests: a seeded random field, run from set-up to the
// sectionals the way the game runs a race that is settled at once.

#include "race/basic_entrant.h"
#include "race/race_card.h"
#include "race/race_engine.h"

struct testRace {
    raceCard card;
    basicEntrant entrants[runnerSlots];

    // A seeded random race; the view width is set so no result depends on
    // which test ran first.
    testRace(unsigned seed, int runners, int furlongs, bool jumps);
    // A plain field of like runners on a flat course with no draw bias.
    explicit testRace(int runners, int furlongs = 8);

    void prepare();           // set-up and planning
    void runSteps(int upTo);  // steps 0..upTo
    void finish();            // finish order, run-out, time, sectionals
    void runWhole();          // all of it
};
