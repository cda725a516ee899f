/*
 * Tests a racing tipster's running record and choice of horse. Results are booked against the tip
 * currently held, so the tip must be set before the statistics are updated, and choosing a tip for
 * a new race first clears the old one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/tipster.h"

TEST(Tipster, AWinningTipAddsItsPriceAndALoserTakesTen) {
    gc::tipster t("Tom Tips", "The Racing Post Column", 2, 3);
    EXPECT_STREQ(t.name(), "Tom Tips");
    t.todaysTip = 12;
    // A win at 2.5 adds 10 x 2.5 = 25. The loser after it costs 10 whatever its price, leaving 15.
    t.updateStats(12, 2.5f);
    EXPECT_EQ(t.profit, 25);
    EXPECT_EQ(t.winners, 1);
    t.updateStats(5, 4.0f);
    EXPECT_EQ(t.profit, 15);
    EXPECT_EQ(t.tips, 2);
    t.todaysTip = 0;
    t.updateStats(5, 4.0f);
    EXPECT_EQ(t.tips, 2) << "no tip, nothing counted";
}

TEST(Tipster, AOneHorseRaceGetsNoTipAndAStaleTipIsDropped) {
    setRandomState(4);
    theWorld.schedule = 1;
    gc::horse h(1, 0, 1);
    h.id = 7;
    raceDetails race;
    race.runners = 1;
    race.pHorseRef[1] = &h;
    gc::tipster t("Tom Tips", "", 1, 2);
    for (int k = 0; k < 20; ++k) {
        // A leftover tip is planted each time to show that it is cleared even when no new one is
        // made.
        t.todaysTip = 99;
        EXPECT_FALSE(t.chooseTip(race));
        EXPECT_EQ(t.todaysTip, 0);
    }
}

TEST(Tipster, AStyleOneTipsterNamesTheFavouriteAboutOneRaceInFive) {
    setRandomState(8);
    theWorld.schedule = 1;
    std::vector<std::unique_ptr<gc::horse>> horses;
    raceDetails race;
    race.runners = 6;
    for (int i = 1; i <= 6; ++i) {
        horses.push_back(std::make_unique<gc::horse>(i, 0, 1));
        horses.back()->id = i;
        horses.back()->quality = 1;
        race.pHorseRef[i] = horses.back().get();
        race.price[i] = static_cast<std::uint8_t>(10 + i * 5);
    }
    race.price[4] = 3;  // the favourite, though its class is low
    race.price[1] = 4;  // the best score: a class above at the next price
    horses[0]->quality = 3;
    gc::tipster t("Sam Short", "", 1, 0);  // skill 0: tier and price alone
    int favourite = 0;
    const int races = 2000;
    for (int k = 0; k < races; ++k) {
        bool flag = false;
        if (t.pickTip(race, 1, flag) == 4) ++favourite;
    }
    // A fifth of 2000 is 400. The standard deviation is about 18, so 120 either way allows for
    // chance. Horse 1 has the best score, so horse 4 should come up only through the favourite
    // rule.
    EXPECT_GT(favourite, races / 5 - 120);
    EXPECT_LT(favourite, races / 5 + 120);
}
