// Races run with the world's own horses and jockeys behind the runners.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "race/race_engine.h"
#include "race/world_entrant.h"
#include "util/random.h"
#include "world/course.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_details.h"

// Puts twelve generated horses on a race card through entrants, settles the race at 5, 10 and 16
// furlongs, and holds the results within bounds. The second test rates one horse for one race
// twice and expects the same positive number. Both draw on the shared random state, so the seed is
// set before the horses are made and again before each rating.
TEST(WorldRace, GeneratedHorsesAndJockeysRunARace) {
    for (int furlongs : {5, 10, 16}) {
        setRandomState(21);
        std::vector<std::unique_ptr<gc::horse>> horses;
        std::vector<std::unique_ptr<gc::jockey>> jockeys;
        raceCard card;
        worldEntrant entrants[runnerSlots];
        card.runners = 12;
        card.furlongs = furlongs;
        card.going = 4;
        for (int i = 1; i <= 12; ++i) {
            horses.push_back(std::make_unique<gc::horse>(100 + i, 0, 1));
            horses.back()->age = 4;
            jockeys.push_back(std::make_unique<gc::jockey>(i, false));
            // Runners 4, 8 and 12 go without a jockey, so the race also covers an entrant with a
            // null one. The raw pointers stay good as the vectors grow, since the objects live on
            // the heap.
            entrants[i].attach(horses.back().get(), i % 4 == 0 ? nullptr : jockeys.back().get());
            card.entrant[i] = &entrants[i];
            card.draw[i] = i;
            card.weight[i] = 120;
            card.tactic[i] = static_cast<std::uint8_t>(1 + i % 8);
            card.temperament[i] = 5;
        }
        // Entrants count from 1 and the vector from 0, so entrant 3 carries horses[2].
        EXPECT_EQ(entrants[3].horse.speed, horses[2]->speed);
        EXPECT_EQ(entrants[3].topSpeed(4, 0, furlongs), horses[2]->topSpeed(4, 0, furlongs));
        viewWidth = 1024;
        setCurrentRace(&card);
        prepareRace(1, 0, 0);
        settlePreparedRace();
        // The bounds scale with distance: at 5 furlongs the winner must take between 47500 and
        // 115000 ms.
        EXPECT_GT(theRace.winnerTimeMs, 9500 * furlongs);
        EXPECT_LT(theRace.winnerTimeMs, 23000 * furlongs);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_GT(theRace.finishTotals[i], 0);
            for (int s = 1; s <= theRace.raceSteps; ++s) EXPECT_LE(theRace.stepPlan[i][s], 370);
        }
    }
}

TEST(WorldRace, AForecastOfAProgrammeRaceIsRepeatable) {
    setRandomState(8);
    gc::horse h(300, 0, 1);
    h.age = 4;
    course layout;
    layout.setKind(0);
    raceDetails race;
    race.distance = 10;
    race.raceType = 3;
    setRandomState(12);
    const int first = rateRunnerForRace(h, layout, race, 4);
    setRandomState(12);
    EXPECT_EQ(rateRunnerForRace(h, layout, race, 4), first);
    EXPECT_GT(first, 0);
}
