/*
 * Covers a trainer's yard: its boxes, staff and wages, illness, prices and gallops. Several
 * results depend on the world's schedule and day, which are global, so the fixture resets them
 * before each test. Staffing depends on the owner as well: the yard must be given to a trainer
 * before its levels are set, because the head count comes from that trainer's horses.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/random.h"
#include "world/game_world.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {
struct stableTest : ::testing::Test {
    void SetUp() override {
        setRandomState(3);
        theWorld.schedule = 1;
        theWorld.today = 100;
    }
};
}  // namespace

TEST_F(stableTest, APlayersYardHasSixBoxesAComputerTrainersSixty) {
    stable player("Player Yard", "Lane", 141, 141);
    stable computer("Computer Yard", "Lane", 140, 140);
    EXPECT_EQ(player.boxes, 6);
    EXPECT_EQ(computer.boxes, 60);
    EXPECT_GE(computer.gallopsGround, 3);
    EXPECT_LE(computer.gallopsGround, 5);
    EXPECT_GE(computer.mapX, 1);
    EXPECT_LE(computer.mapX, 50);
}

TEST_F(stableTest, OverLongTextsAreStoredAsErrorLiterals) {
    // One character over the limit; 30 still fit, as the second yard shows.
    const std::string longText(31, 'a');
    stable yard(longText.c_str(), longText.c_str(), 1, 1);
    EXPECT_STREQ(yard.name, "*ERR* name too long");
    EXPECT_STREQ(yard.address, "*ERR* address too long");
    // The temporary string is gone after this statement, so the comparison below relies on the
    // yard keeping its own copy.
    stable fits(std::string(30, 'b').c_str(), "x", 1, 1);
    EXPECT_EQ(std::string(fits.name), std::string(30, 'b'));
}

TEST_F(stableTest, StaffFollowTheStaffingLevel) {
    auto owner = gc::trainer::makeComputer(1);
    stable yard("Yard", "Lane", 1, 1);
    ASSERT_TRUE(owner->setStable(&yard, owner.get()));
    owner->trainingCount = 13;
    for (int k = 0; k < 8; ++k) owner->breedingStock.push_back({});
    yard.setLevels(1, 2);
    // Whole-number division at each step: 3 + 1 + 1 = 5.
    EXPECT_EQ(yard.staff, 13 / 4 + 8 / 7 + 1);
    EXPECT_EQ(yard.staff, 5);
    yard.setLevels(3, 3);
    // The higher level divides by less and adds more: 6 + 2 + 3 = 11 staff, for a wage bill of
    // 3850.
    EXPECT_EQ(yard.staff, 13 / 2 + 8 / 4 + 3);
    EXPECT_EQ(yard.wage, 350);
    EXPECT_EQ(yard.wageBill, 350 * yard.staff);
    yard.setLevels(9, -4);  // clamped to 3 and 1
    EXPECT_EQ(yard.staffingLevel, 3);
    EXPECT_EQ(yard.wageLevel, 1);
    owner->trainingCount = 0;
    owner->breedingStock.clear();
}

TEST_F(stableTest, TheWorkingScoreFollowsTheWeekdayAndLevels) {
    stable yard("Yard", "Lane", 1, 1);
    theWorld.today = 4;
    yard.setLevels(3, 3);
    EXPECT_EQ(yard.staffScore(), 100);
    theWorld.today = 7;
    // Written directly, not through setLevels, so the score must be worked out from the current
    // fields on each call.
    yard.staffingLevel = 1;
    yard.wageLevel = 1;
    EXPECT_EQ(yard.staffScore(), 0);
}

TEST_F(stableTest, AnIllnessEndsOnItsLastDay) {
    stable yard("Yard", "Lane", 1, 1);
    yard.illnessDays = 2;
    EXPECT_FALSE(yard.tickIllness());
    // True is returned just once, on the step from 1 to 0; a healthy yard stays at 0 and reports
    // false.
    EXPECT_TRUE(yard.tickIllness());
    EXPECT_FALSE(yard.tickIllness());
    EXPECT_FALSE(yard.tickIllness());
    for (int k = 0; k < 50; ++k) {
        yard.startIllness();
        // The length falls into one of two bands, and 25 to 29 days never occur.
        EXPECT_TRUE((yard.illnessDays >= 10 && yard.illnessDays <= 24) ||
                    (yard.illnessDays >= 30 && yard.illnessDays <= 53));
    }
}

TEST_F(stableTest, TheUsaScheduleDoublesMoneyButNotWages) {
    theWorld.schedule = 2;
    // Built after the schedule is set, because the prices are read straight from the new yard.
    stable yard("Yard", "Lane", 1, 1);
    EXPECT_EQ(yard.baseUpkeep, 320);
    EXPECT_EQ(yard.upgradePrices[0], 90000);
    EXPECT_EQ(yard.upgradePrices[4], 500000);
    EXPECT_EQ(yard.wagePerLevel[0], 175);
    EXPECT_EQ(yard.wagePerLevel[2], 350);
    theWorld.schedule = 1;
}

TEST_F(stableTest, BoxesStopAtSixty) {
    stable yard("Yard", "Lane", 1, 1);
    // A return of 0 means no box was added; otherwise the price of the new box comes back.
    EXPECT_EQ(yard.addBox(), 0);
    EXPECT_EQ(yard.boxes, 60);
    stable small("Small", "Lane", 141, 141);
    EXPECT_EQ(small.addBox(), small.boxPrice);
    EXPECT_EQ(small.boxes, 7);
}

TEST_F(stableTest, TheGallopsDriftStaysOnTheTurfScale) {
    // One yard goes through all 1095 updates, so each schedule starts from the ground the last one
    // left.
    stable yard("Yard", "Lane", 141, 141);
    for (int schedule = 1; schedule <= 3; ++schedule) {
        theWorld.schedule = schedule;
        for (int day = 1; day <= 365; ++day) {
            theWorld.today = day;
            yard.dailyUpdate();
            EXPECT_GE(yard.gallopsGround, 1);
            EXPECT_LE(yard.gallopsGround, 7);
        }
    }
    theWorld.schedule = 1;
}
