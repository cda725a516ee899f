/*
 * Checks how a random foreign jockey or trainer is picked from the world's lists by nationality.
 * The picker keeps the candidates of the nationality asked for last, so the fixture clears them
 * before and after each test. Otherwise a later test could be handed people that no longer exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "util/random.h"
#include "world/game_world.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/trainer.h"
#include "world_position.h"

namespace {
class ForeignPicks : public worldPosition {
protected:
    void SetUp() override { racingRules::clearForeignPicks(); }
    // The world lists hold plain pointers to people owned by this fixture. Both the lists and the
    // kept picks are emptied here, before the owning vectors are destroyed.
    void TearDown() override {
        theWorldLists.clear();
        racingRules::clearForeignPicks();
        worldPosition::TearDown();
    }
    // Returns a pointer that stays valid as more are added: the vector may move its owning
    // pointers, but not the jockeys themselves.
    gc::jockey* jockeyOf(int nationality) {
        jockeys.push_back(std::make_unique<gc::jockey>(1, false));
        jockeys.back()->nationality = static_cast<std::uint32_t>(nationality);
        return jockeys.back().get();
    }
    gc::trainer* trainerOf(int nationality) {
        trainers.push_back(gc::trainer::makeComputer(1));
        trainers.back()->nationality = static_cast<std::uint32_t>(nationality);
        return trainers.back().get();
    }
    std::vector<std::unique_ptr<gc::jockey>> jockeys;
    std::vector<std::unique_ptr<gc::trainer>> trainers;
};
}  // namespace

TEST_F(ForeignPicks, JockeysOfTheNationalityUpToTheFirstEmptyPlace) {
    theWorldLists.foreignJockeyList[1] = jockeyOf(2);
    theWorldLists.foreignJockeyList[2] = jockeyOf(3);
    theWorldLists.foreignJockeyList[3] = jockeyOf(2);
    theWorldLists.foreignJockeyList[5] = jockeyOf(4);  // after the gap: never seen
    // Repeated draws check that a pick is one of the two matching jockeys and not the one of
    // nationality 3 between them.
    for (int i = 0; i < 50; ++i) {
        gc::jockey* j = racingRules::randomForeignJockey(2);
        EXPECT_TRUE(j == theWorldLists.foreignJockeyList[1] ||
                    j == theWorldLists.foreignJockeyList[3]);
    }
    EXPECT_EQ(racingRules::randomForeignJockey(3), theWorldLists.foreignJockeyList[2]);
    EXPECT_EQ(racingRules::randomForeignJockey(4), nullptr);
    EXPECT_EQ(racingRules::randomForeignJockey(0), nullptr);
    EXPECT_EQ(racingRules::randomForeignJockey(9), nullptr);

    setRandomState(21);
    // One draw among the two candidates, in list order: 0 means place 1, and 1 means place 3.
    const int pick = randomInt(2);
    setRandomState(21);
    EXPECT_EQ(racingRules::randomForeignJockey(2),
              theWorldLists.foreignJockeyList[pick == 0 ? 1 : 3]);
}

TEST_F(ForeignPicks, TrainersOfTheNationalityInAllFortyPlaces) {
    theWorldLists.foreignTrainerList[4] = trainerOf(5);
    // Places 1 to 3 are empty and 40 is the last, so unlike the jockey search this one must pass
    // over gaps and reach the end.
    theWorldLists.foreignTrainerList[40] = trainerOf(6);
    EXPECT_EQ(racingRules::randomForeignTrainer(5), theWorldLists.foreignTrainerList[4]);
    EXPECT_EQ(racingRules::randomForeignTrainer(6), theWorldLists.foreignTrainerList[40]);
    EXPECT_EQ(racingRules::randomForeignTrainer(7), nullptr);
}

TEST_F(ForeignPicks, TheListOfTheLastNationalityIsKeptUntilCleared) {
    theWorldLists.foreignTrainerList[1] = trainerOf(2);
    EXPECT_EQ(racingRules::randomForeignTrainer(2), theWorldLists.foreignTrainerList[1]);
    // Added after the candidates for nationality 2 were gathered, so it stays unseen until the
    // picks are cleared.
    theWorldLists.foreignTrainerList[2] = trainerOf(2);
    EXPECT_EQ(racingRules::randomForeignTrainer(2), theWorldLists.foreignTrainerList[1]);
    racingRules::clearForeignPicks();
    bool sawSecond = false;
    // With two equally likely candidates, fifty draws leave hardly any chance of missing the
    // second.
    for (int i = 0; i < 50; ++i)
        sawSecond |= racingRules::randomForeignTrainer(2) == theWorldLists.foreignTrainerList[2];
    EXPECT_TRUE(sawSecond);
}
