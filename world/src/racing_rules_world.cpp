// The racing rules that pick among or change the world's people and horses.

#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

namespace {
gc::trainer* trainerAt(int n) {
    if (n < 0 || n >= static_cast<int>(theWorld.trainers.size())) return nullptr;
    return theWorld.trainers[n];
}
}  // namespace

gc::trainer* racingRules::randomTrainerFor(const gc::horse* h) {
    if (h == nullptr) return theWorldLists.homeTrainerList[1 + randomInt(100)];
    const int firstJumps = theSeasonTable.firstJumpsTrainer[currentScheduleIndex()];
    // Jumpers of five and more go to the jumps yards, when the schedule has any
    // (a jumps section that starts past trainer 100 holds no computer yard).
    if (firstJumps > 0 && firstJumps <= 100 && theWorld.jumpsRacing != 0 && h->jumpingCap != 0 &&
        (h->age >= 6 || (h->age == 5 && randomInt(2) == 0)))
        return trainerAt(firstJumps + randomInt(101 - firstJumps));
    const int flatCount = firstJumps > 0 ? firstJumps - 1 : 100;
    return trainerAt(1 + randomInt(flatCount));
}

void racingRules::setHorseForeignFlag(gc::horse& h) {
    h.setNationality(static_cast<std::uint32_t>(foreignNationality(h.homeSchedule)));
}
