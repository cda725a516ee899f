/*
 * Gives the running race its access to the game's horses, jockeys and trainers. Attaching copies a
 * few values for quick reading, and the tests and the stewards' actions are forwarded to the game
 * objects when they exist.
 */
#include "race/world_runtime_runner.h"

#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_details.h"
#include "world/trainer.h"

// Either pointer may be null; the copied values then fall back to fixed defaults, such as 5 for
// both rider skills.
void worldRuntimeRunner::attach(const gc::horse* h, const gc::jockey* j) {
    pHorse = h;
    pJockey = j;
    willingness = h != nullptr ? h->willingness : 5;
    favouriteCourse = h != nullptr ? h->favouriteCourse : 0;
    riderAbility = j != nullptr ? j->ability : 5;
    positioning = j != nullptr ? j->positioning : 5;
    jockeyId = j != nullptr ? j->id : 1;
}

int worldRuntimeRunner::obstacleScore(int position, int kind, bool& fell, int outcome,
                                      int raceLength) {
    // Cleared first so that a runner without a horse reports no fall.
    fell = false;
    return pHorse != nullptr ? pHorse->obstacleScore(position, kind, fell, outcome, raceLength) : 0;
}

bool worldRuntimeRunner::jumpRideTest() {
    return pJockey != nullptr && pJockey->jumpRideTest();
}

bool worldRuntimeRunner::tacticalTest() {
    return pJockey != nullptr && pJockey->tacticalTest();
}

int worldStewards::payBehaviourFine(int runner, int amount, int& withdrawn) {
    // Set before the checks, so every early return reports a fine of 0 and nothing withdrawn.
    withdrawn = 0;
    if (runner < 1 || runner >= runnerSlots) return 0;
    const gc::horse* h = race.pHorseRef[runner];
    if (h == nullptr || h->pTrainer == nullptr) return 0;
    return h->pTrainer->payBehaviourFine(amount, withdrawn);
}

void worldStewards::addStewardsReport(int runner) {
    if (runner < 1 || runner >= runnerSlots) return;
    if (gc::jockey* j = race.pJockeyRef[runner]) j->addStewardsReport();
}
