#include "race/world_runtime_runner.h"

#include "world/horse.h"
#include "world/jockey.h"

void worldRuntimeRunner::attach(const gc::horse* h, const gc::jockey* j) {
    pHorse = h;
    pJockey = j;
    willingness = h != nullptr ? h->willingness : 5;
    favouriteCourse = h != nullptr ? h->favouriteCourse : 0;
    riderAbility = j != nullptr ? j->ability : 5;
    positioning = j != nullptr ? j->positioning : 5;
    jockeyId = j != nullptr ? j->id : 1;
}

int worldRuntimeRunner::obstacleScore(int position, int kind, bool& fell, int outcome, int raceLength) {
    fell = false;
    return pHorse != nullptr ? pHorse->obstacleScore(position, kind, fell, outcome, raceLength) : 0;
}

bool worldRuntimeRunner::jumpRideTest() { return pJockey != nullptr && pJockey->jumpRideTest(); }

bool worldRuntimeRunner::tacticalTest() { return pJockey != nullptr && pJockey->tacticalTest(); }
