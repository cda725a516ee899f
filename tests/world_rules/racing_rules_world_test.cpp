/*
 * Checks which trainer a horse is sent to and which nationality an imported horse gets. The
 * fixture fills the shared trainer list with marker addresses, so a test can turn a picked trainer
 * back into its slot number and compare that with the expected range. The pick depends on the
 * horse's age, its jumpingCap, the jumps racing switch and the first jumps slot. Where one exact
 * slot is expected, the seed is set, the draws are made by hand, and the seed is set again before
 * the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "util/random.h"
#include "world/horse.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world_position.h"

namespace {
// Trainer slots 0..140 filled with distinct stand-in addresses, never
// dereferenced: the picks only choose among the slots.
class TrainerPicks : public worldPosition {
protected:
    void SetUp() override {
        for (int i = 0; i <= 140; ++i)
            theWorld.trainers.push_back(reinterpret_cast<gc::trainer*>(&slots[i]));
        for (int i = 1; i <= 100; ++i) theWorldLists.homeTrainerList[i] = theWorld.trainers[i];
    }
    // The world outlives the fixture while its trainer list points into slots, so the list has to
    // be emptied here.
    void TearDown() override {
        theWorld.trainers.clear();
        theWorldLists.clear();
        theSeasonTable.firstJumpsTrainer[1] = 0;
        worldPosition::TearDown();
    }
    int slotOf(const gc::trainer* t) const {
        const auto at = std::find(theWorld.trainers.begin(), theWorld.trainers.end(), t);
        return at == theWorld.trainers.end() ? -1
                                             : static_cast<int>(at - theWorld.trainers.begin());
    }
    std::unique_ptr<gc::horse> horseAged(int age, int jumpingCap) {
        auto h = std::make_unique<gc::horse>(100, 0, 1);
        h->age = age;
        h->jumpingCap = static_cast<std::int8_t>(jumpingCap);
        return h;
    }
    char slots[141] = {};
};
}  // namespace

TEST_F(TrainerPicks, WithoutAHorseAHomeTrainer) {
    setRandomState(3);
    const int expected = 1 + randomInt(100);
    setRandomState(3);
    EXPECT_EQ(slotOf(racingRules::randomTrainerFor(nullptr)), expected);
}

TEST_F(TrainerPicks, FlatAndJumpsYards) {
    use(1, 1);
    // Splits the hundred home trainers at slot 81: 1 to 80 are flat yards, 81 to 100 jumps yards.
    // A four-year-old still goes to a flat yard, whatever its jumpingCap of 4 says.
    theSeasonTable.firstJumpsTrainer[1] = 81;
    const auto flat = horseAged(6, 0);
    const auto jumper = horseAged(6, 4);
    const auto young = horseAged(4, 4);
    for (int i = 0; i < 300; ++i) {
        const int f = slotOf(racingRules::randomTrainerFor(flat.get()));
        EXPECT_TRUE(f >= 1 && f <= 80) << f;
        const int j = slotOf(racingRules::randomTrainerFor(jumper.get()));
        EXPECT_TRUE(j >= 81 && j <= 100) << j;
        const int y = slotOf(racingRules::randomTrainerFor(young.get()));
        EXPECT_TRUE(y >= 1 && y <= 80) << y;
    }

    // Five-year-old jumpers: one in two, drawn before the trainer.
    const auto five = horseAged(5, 4);
    setRandomState(11);
    const bool toJumps = randomInt(2) == 0;
    const int pick = toJumps ? 81 + randomInt(20) : 1 + randomInt(80);
    setRandomState(11);
    EXPECT_EQ(slotOf(racingRules::randomTrainerFor(five.get())), pick);

    // Without jumps racing every horse goes to a flat yard.
    theWorld.jumpsRacing = 0;
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(slotOf(racingRules::randomTrainerFor(jumper.get())), 80);
}

TEST_F(TrainerPicks, NoJumpsSectionMeansTheFirstHundred) {
    use(1, 1);
    const auto jumper = horseAged(8, 4);
    int highest = 0;
    for (int i = 0; i < 2000; ++i)
        highest = std::max(highest, slotOf(racingRules::randomTrainerFor(jumper.get())));
    // With no jumps section there is no split, and 2000 picks have to reach slot 100 itself, not
    // just stay below it.
    EXPECT_EQ(highest, 100);
    theSeasonTable.firstJumpsTrainer[1] = 101;  // a jumps section past the computer yards
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(slotOf(racingRules::randomTrainerFor(jumper.get())), 100);
}

TEST_F(TrainerPicks, ImportedHorseTakesTheNationalityOfItsHome) {
    use(2, 0);
    gc::horse fromUk(100, 0, 1);
    racingRules::setHorseForeignFlag(fromUk);
    // Home 1 seen from game 2 gives 3. Below, a horse whose home is the game's own country has its
    // old 5 reset to 0.
    EXPECT_EQ(fromUk.nationality, 3u);
    gc::horse fromHome(100, 0, 2);
    fromHome.nationality = 5;
    racingRules::setHorseForeignFlag(fromHome);
    EXPECT_EQ(fromHome.nationality, 0u);
}
