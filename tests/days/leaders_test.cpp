/*
 * Checks how the racing rules pick leaders and positions, and what the stallion and alert lists
 * answer when empty or lightly filled. The leader tests place four jockeys, trainers and horses in
 * the global world tables, set their totals by hand and then ask. Passing true to a leader query
 * makes it search the tables again, while false works from what is already remembered, so the
 * order of queries within a test matters. Discipline 0 is flat racing and 1 is jumps. The
 * fixture's vectors own the people and horses; the world holds plain pointers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "season/horse_alert_list.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

namespace {

using gc::horse;

// A few jockeys, trainers and horses placed in the world's tables, and taken
// out again afterwards.
class LeadersTest : public ::testing::Test {
  protected:
    // Leaders are remembered in global state, so they are reset before a test and again after it.
    // World tables count from 1 and the vectors from 0: jockeys[2] is jockey 3.
    void SetUp() override {
        setRandomState(31);
        theWorld.schedule = 1;
        theWorld.playerCount = 0;
        theSeasonTable.courseCount = 40;
        theSeasonTable.fSectionCourseCount = 3;
        theSeasonTable.firstJumpsTrainer[1] = 3;
        racingRules::resetLeaders();
        theWorld.trainers.assign(gameWorld::computerTrainers + 1, nullptr);
        // Trainers 1 and 2 are flat trainers, 3 and 4 are not, which fits the season table naming
        // 3 as schedule 1's first jumps trainer.
        for (int n = 1; n <= 4; ++n) {
            trainers.push_back(gc::trainer::makeComputer(n));
            trainers.back()->setFlatTrainer(n <= 2 ? 1 : 0);
            theWorld.trainers[n] = trainers.back().get();
        }
        for (int n = 1; n <= 4; ++n) {
            jockeys.push_back(std::make_unique<gc::jockey>(n, n > 3));
            jockeys.back()->isJumpsJockey = n > 3 ? 1 : 0;
            jockeys.back()->nationality = 0;
            theWorld.jockeys[n] = jockeys.back().get();
        }
        for (int n = 1; n <= 4; ++n) {
            horses.push_back(std::make_unique<horse>(40 + n, 0, 1));
            horses.back()->nationality = 0;
            horses.back()->clearRaceStats();
            theWorld.horses[n] = horses.back().get();
        }
    }
    // The world's pointers must go first: the vectors are destroyed after TearDown and free what
    // they own, and a later test would otherwise find dangling pointers.
    void TearDown() override {
        theWorld.trainers.clear();
        for (int n = 1; n <= 4; ++n) {
            theWorld.jockeys[n] = nullptr;
            theWorld.horses[n] = nullptr;
        }
        racingRules::resetLeaders();
    }

    std::vector<std::unique_ptr<gc::trainer>> trainers;
    std::vector<std::unique_ptr<gc::jockey>> jockeys;
    std::vector<std::unique_ptr<horse>> horses;
};

TEST_F(LeadersTest, NoRacesNoLeaders) {
    // SetUp clears the horses' race figures but not the jockeys' totals, so those are zeroed here.
    for (auto& j : jockeys) j->prizeMoneyAll = j->winsAll = j->ridesAll = 0;
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(racingRules::leadingJockey(d, true), 0);
        EXPECT_EQ(racingRules::leadingTrainer(d, true), 0);
    }
    EXPECT_EQ(racingRules::leadingHorse(true), 0);
    EXPECT_EQ(racingRules::leadingJumpsHorse(true), 0);
}

TEST_F(LeadersTest, EqualJockeysGoToTheLaterAndCountEachOtherAbove) {
    for (int n = 0; n < 3; ++n) {
        jockeys[n]->winsAll = 5;
        jockeys[n]->ridesAll = 20;
        jockeys[n]->prizeMoneyAll = 1000;
    }
    // Jockeys 2 and 3 now tie on 5 wins from 20 rides. The later one leads, yet both stand second,
    // since each counts the other as above him; jockey 1 with 4 wins has two above him and is
    // third.
    jockeys[0]->winsAll = 4;
    EXPECT_EQ(racingRules::leadingJockey(0, true), 3);
    EXPECT_EQ(racingRules::leadingJockey(0, false), 3);
    EXPECT_EQ(racingRules::jockeyPosition(0, 2), 2);
    EXPECT_EQ(racingRules::jockeyPosition(0, 3), 2);
    EXPECT_EQ(racingRules::jockeyPosition(0, 1), 3);
    // Fewer rides for the same winners ranks higher.
    jockeys[1]->ridesAll = 19;
    EXPECT_EQ(racingRules::leadingJockey(0, true), 2);
    EXPECT_EQ(racingRules::jockeyPosition(0, 2), 1);
    // The jumps jockey is alone in his discipline.
    jockeys[3]->prizeMoneyAll = 10;
    EXPECT_EQ(racingRules::leadingJockey(1, true), 4);
}

TEST_F(LeadersTest, AnApprenticeWhoLostTheStatusIsNotLeadingApprentice) {
    jockeys[0]->isApprentice = 1;
    jockeys[0]->winsAll = 9;
    jockeys[1]->isApprentice = 1;
    jockeys[1]->winsAll = 2;
    // Jockey 1 leads with 9 wins until his apprentice flag goes; the new search then passes to
    // jockey 2 with 2 wins. Once those wins are 0, the answer is 0 even without a new search.
    EXPECT_EQ(racingRules::leadingApprentice(0, true), 1);
    jockeys[0]->isApprentice = 0;
    EXPECT_EQ(racingRules::leadingApprentice(0, true), 2);
    jockeys[1]->winsAll = 0;
    EXPECT_EQ(racingRules::leadingApprentice(0, false), 0);
}

// Index 0 of earnings and wins is flat, index 1 jumps. Horse 2 earned 9000 against 5000, but its
// non-zero nationality rules it out, so horse 1 leads. A remembered leader without wins is
// answered as 0.
TEST_F(LeadersTest, ForeignHorsesNeverLead) {
    horses[0]->earnings[0] = 5000;
    horses[0]->wins[0] = 1;
    horses[1]->earnings[0] = 9000;
    horses[1]->wins[0] = 1;
    horses[1]->nationality = 2;
    EXPECT_EQ(racingRules::leadingHorse(true), 1);
    EXPECT_EQ(racingRules::leadingHorse(false), 1);
    horses[0]->wins[0] = 0;
    EXPECT_EQ(racingRules::leadingHorse(false), 0);
    horses[2]->earnings[1] = 300;
    EXPECT_EQ(racingRules::leadingJumpsHorse(true), 3);
}

// Aptitude is in quarter furlongs, so 40 means 10 furlongs. Horse 1 at 20 is the shortest and
// horse 2 at 64 the longest; no horse has earned anything.
TEST_F(LeadersTest, SprintersAndStayersAnswerEvenWithoutEarnings) {
    horses[0]->distanceAptitude[0] = 20;  // 5 furlongs
    horses[1]->distanceAptitude[0] = 64;  // 16 furlongs
    horses[2]->distanceAptitude[0] = 40;
    horses[3]->distanceAptitude[0] = 40;
    EXPECT_EQ(racingRules::leadingSprinter(true), 1);
    EXPECT_EQ(racingRules::leadingStayer(true), 2);
}

TEST_F(LeadersTest, TrainersByPrizeMoneyWinsAndRunners) {
    EXPECT_EQ(racingRules::leadingTrainer(0, false), 0);  // trainer 1 has no winners yet
    trainers[0]->prizeMoneyAll = 100;
    trainers[0]->winsAll = 1;
    trainers[1]->prizeMoneyAll = 100;
    trainers[1]->winsAll = 1;
    EXPECT_EQ(racingRules::leadingTrainer(0, false), 1);  // before the first search
    // Unlike jockeys, tied trainers both stand first, and the earlier one leads.
    EXPECT_EQ(racingRules::leadingTrainer(0, true), 1);   // a tie keeps the first
    EXPECT_EQ(racingRules::trainerPosition(0, 1), 1);
    EXPECT_EQ(racingRules::trainerPosition(0, 2), 1);
    // A run count of -1 puts trainer 2 below trainer 1, so fewer runners breaks the tie on money
    // and wins.
    trainers[1]->runsAll = -1;
    EXPECT_EQ(racingRules::leadingTrainer(0, true), 2);
    EXPECT_EQ(racingRules::trainerPosition(0, 1), 2);
    trainers[2]->winsAll = 1;
    EXPECT_EQ(racingRules::leadingTrainer(1, false), 3);  // the schedule's first jumps trainer
    EXPECT_EQ(racingRules::leadingTrainer(1, true), 0);   // but no prize money
}

// ---- Stallion list and alert list ----

TEST(StallionListTest, AnEmptyListFindsNothing) {
    stallionList list;
    EXPECT_EQ(list.getHorse(1), nullptr);
    EXPECT_EQ(list.getHorse(0), nullptr);
    EXPECT_EQ(list.studFee(1), 0);
    EXPECT_EQ(list.countMatches(1, false), 0);
    EXPECT_STREQ(list.horseName(1), "");
}

// The schedule is a global that this test has no fixture to restore, so it is saved and put back
// by hand. The same mare's fee doubles from 22000 to 44000 when the schedule goes from 1 to 2.
TEST(StallionListTest, FeesAndMatches) {
    setRandomState(5);
    stallionList list;
    for (int n = 1; n <= 3; ++n) {
        list.horses[n] = std::make_unique<horse>(n, 0, 1);
        list.horses[n]->clearRaceStats();
    }
    list.count = 3;
    horse& mare = *list.horses[2];
    mare.sex = horse::mare;
    mare.earnings[0] = 25000;
    mare.setBreedingState(8, 3, 1);
    list.horses[3]->sex = horse::mare;
    list.horses[3]->setBreedingState(8, 0, 1);
    list.horses[3]->inFoal = 1;
    const int saved = theWorld.schedule;
    theWorld.schedule = 1;
    EXPECT_EQ(list.studFee(2), 22000);
    theWorld.schedule = 2;
    EXPECT_EQ(list.studFee(2), 44000);
    theWorld.schedule = saved;
    // Horse 3 is also a mare, but it is in foal with a countdown of 0 and is not matched. After
    // firstMatch has given 2, nextMatch finds no further horse and answers 0.
    EXPECT_EQ(list.firstMatch(1, false), 2);
    EXPECT_EQ(list.nextMatch(1, false), 0);
    EXPECT_EQ(list.countMatches(1, true), 1);
    EXPECT_EQ(list.countMatches(2, true), 0);
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.getHorse(2), nullptr);
}

TEST(HorseAlertListTest, EveryRequestAnswersNone) {
    // The arrays start at 7 so that a write by getRow would show.
    int values[3] = {7, 7, 7};
    std::uint8_t bytes[2] = {7, 7};
    for (int n : {-1, 0, 1, 1000, 1001}) {
        EXPECT_EQ(theHorseAlertList.getRow(n, values, bytes), nullptr);
        EXPECT_EQ(theHorseAlertList.horseId(n), 0);
    }
    EXPECT_EQ(values[0], 7);
    theHorseAlertList.clear();
    EXPECT_EQ(theHorseAlertList.rowCount, 0);
}

}  // namespace
