#include "horse_world.h"

#include <memory>
#include <vector>

#include "util/random.h"
#include "world/game_world.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace fuzzing {

void horseWorld() {
    // Every input starts from the same draws, so a finding replays.
    setRandomState(4242);
    static std::vector<std::unique_ptr<gc::trainer>> owned;
    if (!owned.empty()) return;
    theWorld.schedule = 1;
    theSeasonTable.courseCount = 40;
    theSeasonTable.fSectionCourseCount = 3;
    for (int i = 0; i <= 2; ++i) {
        owned.push_back(gc::trainer::makeComputer(i));
        owned.back()->id = i;
        theWorld.trainers.push_back(owned.back().get());
    }
}

}  // namespace fuzzing
