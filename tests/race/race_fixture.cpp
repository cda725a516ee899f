/*
 * Builds a field, either drawn from a seed or of like runners, and takes it through the engine;
 * the results land in the shared theRace, so only the race prepared last can be run or read.
 */
#include "race_fixture.h"

#include "util/random.h"

testRace::testRace(unsigned seed, int runners, int furlongs, bool jumps) {
    setRandomState(seed);
    randomRaceCard(card, entrants, runners, furlongs, jumps);
}

testRace::testRace(int runners, int furlongs) {
    card.runners = runners;
    card.furlongs = furlongs;
    card.going = 4;
    for (int i = 1; i <= runners; ++i) {
        entrants[i].distanceQuarters[0] = 4 * furlongs;
        // The card points into this object's own entrants, so a copied testRace would still refer
        // to the original's.
        card.entrant[i] = &entrants[i];
        card.draw[i] = i;
        card.weight[i] = 120;
        card.tactic[i] = 4;
        card.temperament[i] = 5;
    }
}

void testRace::prepare() {
    viewWidth = 1024;
    setCurrentRace(&card);
    prepareRace(1, 0, 0);
}

void testRace::runSteps(int upTo) {
    for (int s = 0; s <= upTo; ++s) simulateStep(s, 0, 4);
}

void testRace::finish() {
    // The order is settled first because the run-out and the winning time follow from the winner.
    decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps);
    afterFinish();
    winningTime();
    computeSectionals();
}

void testRace::runWhole() {
    prepare();
    runSteps(theRace.raceSteps);
    finish();
}
